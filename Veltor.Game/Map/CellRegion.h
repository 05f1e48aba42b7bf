#pragma once

// A block of map storage coordinates and the corner cells that name it. On a
// rectangular grid it is the same block of cells as a CellRange; on a diamond
// grid the block of storage is a diamond-shaped set of cells, so the region
// contains and enumerates cells by their map coordinates (rows of V, U
// ascending within a row). Both corner forms are computed once; a region
// never changes.
//
// Grid type 0 is rectangular; every other value is treated as diamond.

#include "Veltor.Game/Map/CellRange.h"
#include "Veltor.Game/Map/MapCoordRange.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Collections/ValueEnumeratorIterator.h"

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>

namespace Veltor {

class CellRegion {
public:
    class Enumerator {
    public:
        explicit Enumerator(const CellRegion& region) noexcept : region_(&region) {
            Reset();
            current_ = MapCoord(u_, v_).ToCell(region.gridType_);
        }
        bool MoveNext() noexcept {
            ++u_;
            if (u_ > region_->mapBottomRight_.U) {
                ++v_;
                u_ = region_->mapTopLeft_.U;
                if (v_ > region_->mapBottomRight_.V) return false;
            }
            current_ = MapCoord(u_, v_).ToCell(region_->gridType_);
            return true;
        }
        void Reset() noexcept {
            u_ = region_->mapTopLeft_.U - 1;
            v_ = region_->mapTopLeft_.V;
        }
        PackedCell Current() const noexcept { return current_; }

    private:
        const CellRegion* region_;
        int32_t u_ = 0;
        int32_t v_ = 0;
        PackedCell current_;
    };

    // The map corners are computed from the cells.
    CellRegion(int32_t gridType, PackedCell topLeft, PackedCell bottomRight) noexcept;
    // The corner cells are computed from the map coordinates.
    static CellRegion FromMapCoords(int32_t gridType, MapCoord mapTopLeft, MapCoord mapBottomRight) noexcept;
    // The smallest region holding every cell (by map coordinates).
    // ArgumentError ("cells") for no cells.
    static CellRegion BoundingRegion(int32_t gridType, std::span<const PackedCell> cells);

    PackedCell TopLeft() const noexcept { return topLeft_; }
    PackedCell BottomRight() const noexcept { return bottomRight_; }
    int32_t GridTypeValue() const noexcept { return gridType_; }
    MapCoord MapTopLeft() const noexcept { return mapTopLeft_; }
    MapCoord MapBottomRight() const noexcept { return mapBottomRight_; }

    // The map corners moved out by n (in by a negative n), converted to
    // cells and back: on diamond grids the corners of the new region can
    // differ from the moved ones where that round trip does not hold.
    CellRegion Expand(int32_t n) const noexcept;
    // Compares the corner cells' X and Y, not their map coordinates.
    bool ContainsRegion(const CellRegion& other) const noexcept;
    // Whether the cell's map coordinate lies in the block (inclusive).
    bool Contains(PackedCell cell) const noexcept {
        MapCoord mc = cell.ToMapCoord(gridType_);
        return mapTopLeft_.U <= mc.U && mc.U <= mapBottomRight_.U && mapTopLeft_.V <= mc.V && mc.V <= mapBottomRight_.V;
    }

    MapCoordRange MapCoords() const noexcept { return {mapTopLeft_, mapBottomRight_}; }
    CellRange CellCoords() const noexcept { return {topLeft_, bottomRight_}; }

    Enumerator GetEnumerator() const noexcept { return Enumerator(*this); }
    ValueEnumeratorIterator<Enumerator> begin() const { return ValueEnumeratorIterator<Enumerator>(GetEnumerator()); }
    EnumeratorSentinel end() const noexcept { return {}; }

    bool operator==(const CellRegion&) const noexcept = default;

    // As CellRange's: "TopLeft..BottomRight".
    std::string ToString() const;

private:
    CellRegion(int32_t gridType, PackedCell topLeft, PackedCell bottomRight, MapCoord mapTopLeft,
               MapCoord mapBottomRight) noexcept;

    PackedCell topLeft_;
    PackedCell bottomRight_;
    int32_t gridType_ = 0;
    MapCoord mapTopLeft_;
    MapCoord mapBottomRight_;
};

std::ostream& operator<<(std::ostream& out, const CellRegion& region);

} // namespace Veltor
