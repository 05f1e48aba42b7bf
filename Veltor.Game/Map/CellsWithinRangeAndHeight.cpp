/*
 * Steps through an annulus of candidate cells and yields those that pass an exact distance test
 * and a height test.
 */
#include "Veltor.Game/Map/CellsWithinRangeAndHeight.h"

#include "Veltor.Game/Map/GridMap.h"

namespace Veltor {

bool CellsWithinRangeAndHeight::Enumerator::MoveNext() {
    const CellsWithinRangeAndHeight& s = sequence_;
    const GridMap& map = *s.map_;
    if (!cells_) {
        minSquared_ = static_cast<int64_t>(s.minRange_) * s.minRange_;
        maxSquared_ = static_cast<int64_t>(s.maxRange_) * s.maxRange_;
        ground_ = Int3Position(s.position_.X, s.position_.Y - s.position_.Z, 0);
        heightStep_ = s.position_.Z / 512;
        const PackedCell centre = map.CellOfPosition(ground_);
        // The ring in whole cells is only a rough net, since the squared test below is the exact
        // one: a maximum of 1024 searches 2 cells out.
        cells_.emplace(
            map.CellsInAnnulus(centre, s.minRange_ / 1024, (s.maxRange_ + 1535) / 1024, true).GetEnumerator());
    }
    while (cells_->MoveNext()) {
        const PackedCell cell = cells_->Current();
        const Int3Offset d = map.CellCentre(cell) - ground_;
        const int64_t squared = d.HorizontalLengthSquared();
        // A centre on the ground point itself passes even a positive minimum.
        if (squared > maxSquared_ || (squared > 0 && squared <= minSquared_)) continue;
        const MapCoord mc = cell.ToMapCoord(map);
        // With a reach of 1 at height 1024 the step is 2, so terrain of height 3 or more is
        // skipped.
        if (s.heightReach_ >= 0 && s.heightReach_ + heightStep_ <= map.Heights().GetAtMapCoord(mc)) continue;
        current_ = mc;
        return true;
    }
    return false;
}

} // namespace Veltor
