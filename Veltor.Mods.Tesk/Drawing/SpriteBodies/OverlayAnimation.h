#pragma once

// A facing body with an overlay animation of the same image. Each time the
// body plays a sequence once, the overlay plays "<sequence>-<suffix>" once
// when the image has it, and is hidden again when that ends (and while the
// body is disabled).

#include "Veltor.Mods.Common/Drawing/Bodies/Motion/FacingBodyAnimation.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/OverlayAnimationConfig.h"

#include <memory>
#include <string>

namespace Veltor {
class OffsetAnimation;
}

namespace Veltor::Tesk {

class OverlayAnimation : public Common::FacingBodyAnimation {
public:
    OverlayAnimation(EntityInitContext& init, const OverlayAnimationConfig& config);
    ~OverlayAnimation() override;

    bool OverlayVisible() const noexcept { return visible_; }
    SpriteAnimation& Overlay() const noexcept { return *overlay_; }
    // The overlay's sequence for a one-shot sequence of the body.
    std::string OverlayNameFor(std::string_view sequence) const;

    void PlayOnceThen(SimEntity& entity, std::string_view name, Callback after) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const OverlayAnimationConfig* settings_;
    std::unique_ptr<SpriteAnimation> overlay_;
    std::unique_ptr<OffsetAnimation> placed_;
    bool visible_ = false;
};

} // namespace Veltor::Tesk
