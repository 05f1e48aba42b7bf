/*
 * Draws the ramp polygons of each cell in a region, line by line, on the screen drawer. Two
 * separate moves apply: a world shift towards the target cell before projection, and a pixel
 * offset after it.
 */
#include "Veltor.Mods.Common/DrawItems/CellRegionOutlineItem.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

namespace Veltor::Common {

RenderablePtr CellRegionOutlineItem::OffsetBy(Int3Offset offset) const {
    // The given X and Y replace the pixel offset held so far and are not added to it; Z is
    // dropped.
    return std::make_shared<CellRegionOutlineItem>(*map_, region_, colour_, Int2Pair(offset.X, offset.Y), target_);
}

void CellRegionOutlineItem::Draw(const WorldDrawView& view, ColourDrawer&, ColourDrawer& screen) const {
    if (region_ == nullptr) return;
    const GridMap& map = *map_;
    const auto ramps = map.Shape().Ramps();
    const Int3Position first = map.CellCentre(region_->TopLeft());
    // One shift, taken between two cell centres, serves the whole region. Each cell therefore
    // keeps the ramp of its own place in the region, not that of the ground it is moved to.
    const Int3Offset shift = target_ ? map.CellCentre(*target_) - first : Int3Offset::Zero;
    const Float3Vector pixels{static_cast<float>(pixelOffset_.X), static_cast<float>(pixelOffset_.Y), 0.0f};
    for (PackedCell cell : *region_) {
        if (!map.Ramps().Contains(cell)) continue;
        const uint8_t rampType = map.Ramps()[cell];
        // A ramp the grid does not know has no outline to draw.
        if (rampType >= ramps.size()) continue;
        const RampShape& ramp = ramps[rampType];
        const Int3Position base = map.CellCentre(cell) - Int3Offset(0, 0, ramp.CentreHeight());
        for (const std::vector<Int3Offset>& polygon : ramp.Polygons()) {
            for (std::size_t j = 0; j < polygon.size(); ++j) {
                Float3Vector a = ViewPoint(view, base + polygon[j] + shift) + pixels;
                // The remainder closes the polygon: with four points, j = 3 joins point 3 to point
                // 0.
                Float3Vector b = ViewPoint(view, base + polygon[(j + 1) % polygon.size()] + shift) + pixels;
                screen.DrawGradientLine(a, b, 1.0f, colour_, colour_);
            }
        }
    }
}

} // namespace Veltor::Common
