#pragma once

// The 48-byte vertex of every sprite, tile and shape quad. Attributes packs
// the channel code (bits 0-2: 2 x channel + 1 for one layer of an indexed
// sheet, 2 for full colour, 0 for an untextured colour whose components sit
// in S, T, U, V), the secondary-texture flag (bit 3) and channel (bits 4-5),
// the texture slots of the primary (bits 6-8) and secondary (9-11) sheets
// and the palette row (bits 16-31).

#include "Veltor.Game/Primitives/Float3Vector.h"

#include <cstddef>
#include <cstdint>

namespace Veltor {

struct SpriteVertex {
    float X = 0, Y = 0, Z = 0;
    float S = 0, T = 0, U = 0, V = 0;
    uint32_t Attributes = 0;
    float R = 0, G = 0, B = 0, A = 0;

    constexpr SpriteVertex() = default;
    constexpr SpriteVertex(float x, float y, float z, float s, float t, float u, float v, uint32_t attributes, float r,
                           float g, float b, float a)
        : X(x), Y(y), Z(z), S(s), T(t), U(u), V(v), Attributes(attributes), R(r), G(g), B(b), A(a) {}
    constexpr SpriteVertex(float x, float y, float z, float s, float t, float u, float v, uint32_t attributes,
                           Float3Vector tint, float alpha)
        : SpriteVertex(x, y, z, s, t, u, v, attributes, tint.X, tint.Y, tint.Z, alpha) {}
    constexpr SpriteVertex(Float3Vector position, float s, float t, float u, float v, uint32_t attributes,
                           Float3Vector tint, float alpha)
        : SpriteVertex(position.X, position.Y, position.Z, s, t, u, v, attributes, tint, alpha) {}
    constexpr SpriteVertex(Float3Vector position, float s, float t, float u, float v, uint32_t attributes)
        : SpriteVertex(position, s, t, u, v, attributes, Float3Vector::One, 1.0f) {}
};

static_assert(sizeof(SpriteVertex) == 48);
static_assert(offsetof(SpriteVertex, Attributes) == 28);
static_assert(offsetof(SpriteVertex, R) == 32);

} // namespace Veltor
