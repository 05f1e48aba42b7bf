#pragma once

// A corner of a full-screen pass (the layout of ScreenPassShaderBindings).

namespace Veltor {

struct ScreenPassVertex {
    float X = 0, Y = 0;

    constexpr ScreenPassVertex() = default;
    constexpr ScreenPassVertex(float x, float y) : X(x), Y(y) {}
};

static_assert(sizeof(ScreenPassVertex) == 8);

} // namespace Veltor
