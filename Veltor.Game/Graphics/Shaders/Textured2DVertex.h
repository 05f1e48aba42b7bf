#pragma once

// Position and texture coordinates in two dimensions (the layout of
// Textured2DShaderBindings).

namespace Veltor {

struct Textured2DVertex {
    float X = 0, Y = 0;
    float S = 0, T = 0;

    constexpr Textured2DVertex() = default;
    constexpr Textured2DVertex(float x, float y, float s, float t) : X(x), Y(y), S(s), T(t) {}
};

static_assert(sizeof(Textured2DVertex) == 16);

} // namespace Veltor
