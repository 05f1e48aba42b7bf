#pragma once

// The kind of grid a game's maps use. Code that only tells the two apart tests
// for Rectangular (0): the per-cell grids treat every other value as a
// diamond grid.

#include "Veltor.Game/Support/Types/FieldValueType.h"

#include <cstdint>
#include <span>

namespace Veltor {

enum class GridType : int32_t {
    // Square cells, 1024 world units to an edge; storage (U, V) = (X, Y).
    Rectangular = 0,
    // Diamond cells, 1448 world units across; storage ((X - Y) / 2, X + Y).
    Diamond = 1,
};

inline std::span<const EnumMember> EnumMembers(GridType) {
    static constexpr EnumMember members[] = {{GridType::Rectangular, "Rectangular"}, {GridType::Diamond, "Diamond"}};
    return members;
}

constexpr int32_t ToInt(GridType type) noexcept { return static_cast<int32_t>(type); }

} // namespace Veltor
