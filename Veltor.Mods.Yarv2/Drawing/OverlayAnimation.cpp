/*
 * Plays start, loop and end sequences as an overlay on the entity's sprite body. The constructor
 * makes an animation from the body's image, wraps it with an offset and registers the wrapper with
 * the body. From then on OnStart and OnEnd steer it through visible_ and the sequence being
 * played, with no need to register it again.
 */
#include "Veltor.Mods.Yarv2/Drawing/OverlayAnimation.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/DrawItems/DepthKeyWithOffset.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyCallbacks.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyLookups.h"

namespace Veltor::Yarv2 {

OverlayAnimation::OverlayAnimation(EntityInitContext& init, const OverlayAnimationConfig& config)
    : ConditionalComponentOf(&config) {
    SimEntity& entity = init.Entity();
    Common::SpriteBody& sprites = Common::RequireSpriteBody(entity, "overlay animation");
    OffsetAnimation::OffsetSource offset =
        Common::MakeOverlayOffsetSource(entity, config.Offset, "an overlay animation");
    animation_ = Common::MakeEntityAnimation(entity, "overlay animation", sprites.ImageName(entity));
    // The overlay is handed *animation_, so animation_ has to be made first. It is also declared
    // first, and so is destroyed after the overlay.
    overlay_ = std::make_unique<OffsetAnimation>(
        *animation_, std::move(offset), [this] { return IsDisabled() || !visible_; },
        Common::DepthKeyFunction(entity, 1));
    sprites.AddAnimation(*overlay_, config.Palette, config.IsPlayerPalette);
}

// The sprite body's entry dies with the entity, as this component does.
OverlayAnimation::~OverlayAnimation() = default;

void OverlayAnimation::OnStart() {
    const OverlayAnimationConfig& c = Config();
    visible_ = true;
    // Runs at once or when the start sequence ends. It captures only this and reads Config()
    // again, so a stored callback does not depend on the local c.
    auto loop = [this] {
        if (animation_->HasSequence(Config().LoopSequence)) animation_->PlayRepeating(Config().LoopSequence);
    };
    if (animation_->HasSequence(c.StartSequence))
        animation_->PlayThen(c.StartSequence, loop);
    else
        loop();
}

void OverlayAnimation::OnEnd() {
    const OverlayAnimationConfig& c = Config();
    // Tested first because an empty name means the loop goes on, while a name the image lacks
    // hides the overlay.
    if (c.EndSequence.empty()) return;
    if (!animation_->HasSequence(c.EndSequence)) {
        visible_ = false;
        return;
    }
    // visible_ stays true until the end sequence has played, otherwise the closing would not be
    // seen.
    animation_->PlayThen(c.EndSequence, [this] { visible_ = false; });
}

const TypeInfo& OverlayAnimation::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<OverlayAnimation>("OverlayAnimation")
                                      .Base<ConditionalComponent>()
                                      .Interface<Common::NotificationPairListener>();
    return info;
}

} // namespace Veltor::Yarv2
