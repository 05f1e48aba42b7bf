#pragma once

#include <cstdint>

namespace Veltor {

// How the following draws combine with what is already drawn. The values are
// fixed: the sprite batch rests at None after every draw and starts new
// batches with PremultipliedAlpha. A value above 9 changes nothing but the
// blend equation, which every mode change resets to addition.
enum class BlendKind : uint8_t {
    None = 0,
    PremultipliedAlpha = 1,
    Additive = 2,
    Subtractive = 3,
    MultiplyAlpha = 4,
    Multiply = 5,
    DoubleMultiply = 6,
    MultiplyAdd = 7,
    SourceColour = 8,
    DestinationColour = 9,
};

} // namespace Veltor
