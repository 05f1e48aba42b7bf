#pragma once

// Two colours and the random blends between them, with which map previews
// and effects vary a colour from cell to cell.

#include "Veltor.Game/Primitives/ArgbColor.h"

namespace Veltor {

class MtRandom;

struct ColourRange {
    ArgbColor First;
    ArgbColor Second;

    constexpr ColourRange() = default;
    constexpr ColourRange(ArgbColor first, ArgbColor second) : First(first), Second(second) {}

    // Every channel (alpha too) at First x (1 - t) + Second x t for one
    // float t of the generator, truncated. Equal colours give First without
    // a draw.
    ArgbColor RandomBetween(MtRandom& random) const;

    friend constexpr bool operator==(ColourRange, ColourRange) = default;
};

} // namespace Veltor
