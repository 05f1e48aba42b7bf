#pragma once

#include <cstdint>

namespace Veltor {

// What GraphicsApi::DrawPrimitives draws. Any other value is refused by the
// device before anything is drawn.
enum class PrimitiveKind : int32_t {
    Points = 0,
    Lines = 1,
    Triangles = 2,
};

} // namespace Veltor
