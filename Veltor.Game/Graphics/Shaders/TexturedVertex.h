#pragma once

// Position, four texture-coordinate floats and two parameters, packed as
// nine floats (the layout of TexturedShaderBindings).

#include "Veltor.Game/Primitives/Float3Vector.h"

namespace Veltor {

struct TexturedVertex {
    float X = 0, Y = 0, Z = 0;
    float S = 0, T = 0, U = 0, V = 0;
    float P = 0, C = 0;

    constexpr TexturedVertex() = default;
    constexpr TexturedVertex(float x, float y, float z, float s, float t, float u, float v, float p, float c)
        : X(x), Y(y), Z(z), S(s), T(t), U(u), V(v), P(p), C(c) {}
    constexpr TexturedVertex(Float3Vector position, float s, float t, float u, float v, float p, float c)
        : TexturedVertex(position.X, position.Y, position.Z, s, t, u, v, p, c) {}
};

static_assert(sizeof(TexturedVertex) == 36);

} // namespace Veltor
