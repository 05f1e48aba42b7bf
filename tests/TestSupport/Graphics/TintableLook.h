#pragma once

// A still renderable that can be tinted and reports its alpha, tint and
// flags; one built with ignoresFlash stands for an overlay that flashes
// leave out.

#include "TestSupport/Graphics/StillRenderable.h"

#include <memory>

namespace Veltor::Testing {

class TintableLook final : public StillRenderable, public TintableRenderable {
public:
    TintableLook(float alpha, Float3Vector tint, int32_t flags, bool ignoresFlash = false)
        : alpha_(alpha), tint_(tint), flags_(flags), ignoresFlash_(ignoresFlash) {}
    float Alpha() const override { return alpha_; }
    Float3Vector Tint() const override { return tint_; }
    int32_t TintFlags() const override { return flags_; }
    RenderablePtr WithAlpha(float alpha) const override {
        return std::make_shared<const TintableLook>(alpha, tint_, flags_, ignoresFlash_);
    }
    RenderablePtr WithTint(Float3Vector tint, int32_t flags) const override {
        return std::make_shared<const TintableLook>(alpha_, tint, flags, ignoresFlash_);
    }
    bool IgnoresFlash() const override { return ignoresFlash_; }

private:
    float alpha_;
    Float3Vector tint_;
    int32_t flags_;
    bool ignoresFlash_;
};

} // namespace Veltor::Testing
