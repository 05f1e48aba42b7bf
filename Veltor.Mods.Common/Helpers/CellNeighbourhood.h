#pragma once

// A cell followed by its neighbours: the cell itself (its layer kept), then
// the four orthogonal neighbours (X - 1, X + 1, Y - 1, Y + 1) and, with
// diagonals, the four diagonal ones (-1,-1), (+1,-1), (-1,+1), (+1,+1), all
// on layer 0 and wrapping inside the 12-bit fields. Five or nine cells, kept
// inline; every enumeration starts from the cell again.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <array>
#include <cstddef>

namespace Veltor::Common {

class CellNeighbourhood {
public:
    CellNeighbourhood(PackedCell cell, bool includeDiagonals) noexcept;

    const PackedCell* begin() const noexcept { return cells_.data(); }
    const PackedCell* end() const noexcept { return cells_.data() + count_; }
    std::size_t size() const noexcept { return count_; }

private:
    std::array<PackedCell, 9> cells_{};
    std::size_t count_ = 0;
};

inline CellNeighbourhood CellAndNeighbours(PackedCell cell, bool includeDiagonals) noexcept {
    return CellNeighbourhood(cell, includeDiagonals);
}
inline CellNeighbourhood CellAndNeighboursOf(PackedCell cell, bool includeDiagonals) noexcept {
    return CellNeighbourhood(cell, includeDiagonals);
}

} // namespace Veltor::Common
