#pragma once

// The colour function of a palette built from an 8-colour pattern: index i
// takes the pattern's colour i mod 8, so 0..255 repeat the pattern 32 times.
// A negative index has no colour (IndexOutOfRangeError).

#include "Veltor.Game/Primitives/ArgbColor.h"

#include <array>
#include <cstdint>

namespace Veltor::Tesk {

struct PalettePattern {
    std::array<ArgbColor, 8> Pattern{};

    ArgbColor operator()(int32_t index) const;
};

} // namespace Veltor::Tesk
