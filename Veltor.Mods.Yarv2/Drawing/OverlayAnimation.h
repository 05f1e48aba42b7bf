#pragma once

// The overlay of OverlayAnimationConfig, registered with the entity's
// sprite body. A sequence the image lacks is skipped: a missing start goes
// straight to the loop, a missing end hides at once.

#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Flags/NoticeFlags.h"
#include "Veltor.Mods.Yarv2/Drawing/OverlayAnimationConfig.h"

#include <memory>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Yarv2 {

class OverlayAnimation final : public ConditionalComponentOf<OverlayAnimationConfig>,
                               public Common::NotificationPairListener {
public:
    // ArgumentError when the entity has no sprite body, or no model frame
    // for a non-zero offset; InvalidOperationError when the world shows no
    // sprite sequences.
    OverlayAnimation(EntityInitContext& init, const OverlayAnimationConfig& config);
    ~OverlayAnimation() override;

    bool IsVisible() const noexcept { return visible_; }
    SpriteAnimation& Animation() const noexcept { return *animation_; }
    const OffsetAnimation& Overlay() const noexcept { return *overlay_; }

    void OnStart();
    void OnEnd();
    void OnPairOpened(SimEntity&) override { OnStart(); }
    void OnPairClosed(SimEntity&) override { OnEnd(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::unique_ptr<SpriteAnimation> animation_;
    std::unique_ptr<OffsetAnimation> overlay_;
    bool visible_ = false;
};

} // namespace Veltor::Yarv2
