/*
 * Builds regions from corner cells, from map coordinates or around a set of cells, and compares
 * and prints them. The public ways in all reach the private constructor, which stores both corner
 * forms as handed over without checking that they agree. Nothing here writes to a finished region,
 * so changing one means building another.
 */
#include "Veltor.Game/Map/CellRegion.h"

#include "Veltor.Game/Support/Errors.h"

#include <limits>
#include <ostream>

namespace Veltor {

CellRegion::CellRegion(int32_t gridType, PackedCell topLeft, PackedCell bottomRight) noexcept
    : CellRegion(gridType, topLeft, bottomRight, topLeft.ToMapCoord(gridType), bottomRight.ToMapCoord(gridType)) {}

CellRegion::CellRegion(int32_t gridType, PackedCell topLeft, PackedCell bottomRight, MapCoord mapTopLeft,
                       MapCoord mapBottomRight) noexcept
    : topLeft_(topLeft), bottomRight_(bottomRight), gridType_(gridType), mapTopLeft_(mapTopLeft),
      mapBottomRight_(mapBottomRight) {}

// Keeps the given map corners exactly, where Expand and BoundingRegion recompute them from the
// corner cells.
CellRegion CellRegion::FromMapCoords(int32_t gridType, MapCoord mapTopLeft, MapCoord mapBottomRight) noexcept {
    return CellRegion(gridType, mapTopLeft.ToCell(gridType), mapBottomRight.ToCell(gridType), mapTopLeft,
                      mapBottomRight);
}

CellRegion CellRegion::BoundingRegion(int32_t gridType, std::span<const PackedCell> cells) {
    if (cells.empty()) throw ArgumentError("A bounding region needs at least one cell.", "cells");
    // The reversed extremes make the first cell set all four limits.
    int32_t minU = std::numeric_limits<int32_t>::max(), minV = minU;
    int32_t maxU = std::numeric_limits<int32_t>::min(), maxV = maxU;
    for (PackedCell cell : cells) {
        MapCoord mc = cell.ToMapCoord(gridType);
        if (mc.U < minU) minU = mc.U;
        if (mc.V < minV) minV = mc.V;
        if (mc.U > maxU) maxU = mc.U;
        if (mc.V > maxV) maxV = mc.V;
    }
    return CellRegion(gridType, MapCoord(minU, minV).ToCell(gridType), MapCoord(maxU, maxV).ToCell(gridType));
}

// On a rectangular grid (2,2)..(4,4) expanded by 1 is (1,1)..(5,5); by -2 it is the inverted
// (4,4)..(2,2), which contains nothing.
CellRegion CellRegion::Expand(int32_t n) const noexcept {
    MapCoord tl(mapTopLeft_.U - n, mapTopLeft_.V - n);
    MapCoord br(mapBottomRight_.U + n, mapBottomRight_.V + n);
    return CellRegion(gridType_, tl.ToCell(gridType_), br.ToCell(gridType_));
}

bool CellRegion::ContainsRegion(const CellRegion& other) const noexcept {
    return topLeft_.X() <= other.topLeft_.X() && topLeft_.Y() <= other.topLeft_.Y() &&
           bottomRight_.X() >= other.bottomRight_.X() && bottomRight_.Y() >= other.bottomRight_.Y();
}

std::string CellRegion::ToString() const { return CellCoords().ToString(); }

std::ostream& operator<<(std::ostream& out, const CellRegion& region) { return out << region.ToString(); }

} // namespace Veltor
