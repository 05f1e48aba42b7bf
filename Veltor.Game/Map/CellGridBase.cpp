/*
 * Formats and throws the grid errors outside the class template, so an accessor such as Checked
 * holds only a comparison and a call; the two guarded errors concern whole-grid changes that
 * listeners would miss.
 */
#include "Veltor.Game/Map/CellGridBase.h"

#include "Veltor.Game/Map/CellValueGrid.h"

namespace Veltor::Detail {

void ThrowCellIndexOutOfRange(int32_t index, int32_t count) {
    throw IndexOutOfRangeError(fmt::format("Cell index {} lies outside the grid's {} entries.", index, count));
}

void ThrowBadGridSize(Int2Pair size) {
    throw ArgumentOutOfRangeError("size", fmt::format("A cell grid cannot be {} x {}.", size.X, size.Y));
}

void ThrowGuardedCopy() {
    throw InvalidOperationError("The grid has change listeners: copying all values would not notify them.");
}

void ThrowGuardedClear() {
    throw InvalidOperationError("The grid has change listeners: clearing or filling it would not notify them.");
}

} // namespace Veltor::Detail
