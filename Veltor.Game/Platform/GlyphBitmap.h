#pragma once

#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>
#include <vector>

namespace Veltor {

// One rasterised character: 8-bit coverage, rows top to bottom, each row
// exactly Size.X bytes. Offset is the bitmap's top-left corner relative to
// the pen on the baseline, y growing downward. A blank glyph (size 0 x 0,
// advance 0, no data) means the face could not give one: draw nothing and
// do not advance.
struct GlyphBitmap {
    Int2Pair Offset;
    Int2Pair Size;
    float Advance = 0.0f;
    std::vector<uint8_t> Data;
};

} // namespace Veltor
