/*
 * Fills the inline array in a fixed order, stopping after five cells unless diagonals are wanted.
 */
#include "Veltor.Mods.Common/Helpers/CellNeighbourhood.h"

namespace Veltor::Common {

CellNeighbourhood::CellNeighbourhood(PackedCell cell, bool includeDiagonals) noexcept {
    // Clears the low eight bits, which hold the layer; only the first entry keeps them.
    PackedCell flat(cell.Bits() & ~0xFF);
    cells_[count_++] = cell;
    for (CellOffset d : {CellOffset(-1, 0), CellOffset(1, 0), CellOffset(0, -1), CellOffset(0, 1)})
        cells_[count_++] = flat + d;
    if (!includeDiagonals) return;
    for (CellOffset d : {CellOffset(-1, -1), CellOffset(1, -1), CellOffset(-1, 1), CellOffset(1, 1)})
        cells_[count_++] = flat + d;
}

} // namespace Veltor::Common
