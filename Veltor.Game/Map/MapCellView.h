#pragma once

// A rectangle of projected coordinates of one map together with the block
// of storage coordinates whose cells can show inside it once terrain height
// is taken into account: a raised cell is drawn on a row above its own, so
// the storage block reaches further down by the largest height the grid
// allows. Drawing and map code walk either block row by row, U fastest,
// every bound inclusive, without allocating.
//
// The corners are used as given; callers pass ordered ones (see
// MapCoordRange for what an inverted rectangle yields).

#include "Veltor.Game/Map/MapCoordRange.h"
#include "Veltor.Game/Map/ProjectedMapCoord.h"
#include "Veltor.Game/Support/Collections/ValueEnumeratorIterator.h"

namespace Veltor {

class GridMap;

class MapCellView {
public:
    // Walks the projected rectangle; the storage block's own walk, with the
    // numbers taken as projected coordinates.
    class Enumerator {
    public:
        explicit Enumerator(const MapCellView& view) noexcept
            : inner_(MapCoordRange(view.topLeft_.ToMapCoord(), view.bottomRight_.ToMapCoord())) {}
        bool MoveNext() noexcept { return inner_.MoveNext(); }
        void Reset() noexcept { inner_.Reset(); }
        ProjectedMapCoord Current() const noexcept { return ProjectedMapCoord(inner_.Current()); }

    private:
        MapCoordRange::Enumerator inner_;
    };

    // The storage block starts at topLeft and ends at the map's nearest
    // coordinate to (bottomRight.U, bottomRight.V + h), where h is the grid's
    // maximum terrain height, halved on every grid type but 1.
    MapCellView(const GridMap& map, ProjectedMapCoord topLeft, ProjectedMapCoord bottomRight);

    ProjectedMapCoord TopLeft() const noexcept { return topLeft_; }
    ProjectedMapCoord BottomRight() const noexcept { return bottomRight_; }
    MapCoord MapTopLeft() const noexcept { return mapTopLeft_; }
    MapCoord MapBottomRight() const noexcept { return mapBottomRight_; }

    // Inclusive on all four sides.
    bool Contains(ProjectedMapCoord pc) const noexcept {
        return topLeft_.U <= pc.U && pc.U <= bottomRight_.U && topLeft_.V <= pc.V && pc.V <= bottomRight_.V;
    }

    // The storage block.
    MapCoordRange MapCoords() const noexcept { return {mapTopLeft_, mapBottomRight_}; }

    Enumerator GetEnumerator() const noexcept { return Enumerator(*this); }
    ValueEnumeratorIterator<Enumerator> begin() const { return ValueEnumeratorIterator<Enumerator>(GetEnumerator()); }
    EnumeratorSentinel end() const noexcept { return {}; }

private:
    ProjectedMapCoord topLeft_;
    ProjectedMapCoord bottomRight_;
    MapCoord mapTopLeft_;
    MapCoord mapBottomRight_;
};

} // namespace Veltor
