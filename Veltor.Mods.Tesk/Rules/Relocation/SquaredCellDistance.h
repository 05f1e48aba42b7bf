#pragma once

// The selector an action sorts candidate cells by: the squared length of
// the step from the captured cell to a cell, X * X + Y * Y in 32 bits
// (wrapping, as every build wraps signed arithmetic), so nearer cells come
// first without a square root.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>

namespace Veltor::Tesk {

class SquaredCellDistance {
public:
    constexpr explicit SquaredCellDistance(PackedCell from) noexcept : from_(from) {}

    constexpr int32_t operator()(PackedCell cell) const noexcept {
        const CellOffset step = cell - from_;
        return step.X * step.X + step.Y * step.Y;
    }

private:
    PackedCell from_;
};

} // namespace Veltor::Tesk
