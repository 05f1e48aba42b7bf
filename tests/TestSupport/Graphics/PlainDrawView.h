#pragma once

// A view of the world for the tests of renderables: world units are pass
// pixels (X times a scale), depth is Y, and the view starts at an origin of
// the pass; the tint is whatever the test sets.

#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"

#include <optional>

namespace Veltor::Testing {

class PlainDrawView final : public WorldDrawView {
public:
    explicit PlainDrawView(Int2Pair origin = {}, float xScale = 1.0f) : origin_(origin), xScale_(xScale) {}

    Float3Vector ScreenPositionWithDepth(Int3Position p) const override {
        return {static_cast<float>(p.X), static_cast<float>(p.Y - p.Z), static_cast<float>(p.Y)};
    }
    Float3Vector ScreenPixelPositionWithDepth(Int3Position p) const override { return ScreenPositionWithDepth(p); }
    Float3Vector ScreenVector(Int3Offset v) const override {
        return {xScale_ * static_cast<float>(v.X), static_cast<float>(v.Y - v.Z), static_cast<float>(v.Z)};
    }
    Int2Pair WorldToScreenScaledF(Float3Vector p) const override {
        return {SaturatingCast<int32_t>(p.X - static_cast<float>(origin_.X)),
                SaturatingCast<int32_t>(p.Y - static_cast<float>(origin_.Y))};
    }
    std::optional<Float3Vector> WorldTint(Int3Position) const override { return tint; }

    std::optional<Float3Vector> tint;

private:
    Int2Pair origin_;
    float xScale_;
};

} // namespace Veltor::Testing
