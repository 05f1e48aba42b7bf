/*
 * Turns the beginning of an activity into one visible run of a sequence. The constructor registers
 * a placed animation with the sprite body once, and from then on the flag playing_ decides whether
 * it is seen: PlayOnce sets it, the callback given to PlayThen clears it and the hiding function
 * reads it. No animation is added or removed per play.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/OneShotOverlay.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/DrawItems/DepthKeyWithOffset.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyCallbacks.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyLookups.h"

#include <optional>
#include <string>

namespace Veltor::Common {

OneShotOverlay::OneShotOverlay(EntityInitContext& init, const OneShotOverlayConfig& config) : config_(&config) {
    SimEntity& entity = init.Entity();
    constexpr std::string_view what = "one-shot overlay";
    SpriteBody& sprites = RequireSpriteBody(entity, what);
    OffsetAnimation::OffsetSource offset = MakeOverlayOffsetSource(entity, config.Offset, "a one-shot overlay");
    animation_ = MakeEntityAnimation(entity, what, sprites.ImageName(entity), SpriteBody::MakeFacingSource(entity));
    animation_->SetDrawItemFlag(true);
    // Unseen: the overlay shows only while a notice plays it.
    if (animation_->HasSequence(config.Sequence)) animation_->Play(config.Sequence);
    // The hiding function captures this and reads playing_ when it is called, so changing the flag
    // is enough to show or hide the overlay.
    placed_ = std::make_unique<OffsetAnimation>(
        *animation_, std::move(offset), [this] { return !playing_; }, DepthKeyFunction(entity, 0));
    std::optional<std::string> palette;
    if (!config.Palette.empty()) palette = config.Palette;
    sprites.AddAnimation(*placed_, std::move(palette), false);
}

// The sprite body's entry dies with the entity, as this component does.
OneShotOverlay::~OneShotOverlay() = default;

void OneShotOverlay::PlayOnce(SimEntity&) {
    // Without the sequence check the flag would be set for a play that has nothing to run.
    if (playing_ || !animation_->HasSequence(config_->Sequence)) return;
    // Set before the play starts, so that a callback run at once would not have its result
    // overwritten.
    playing_ = true;
    animation_->PlayThen(config_->Sequence, MakeClearActive(playing_));
}

const TypeInfo& OneShotOverlay::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<OneShotOverlay>("OneShotOverlay").Interface<ActivityNotification>();
    return info;
}

} // namespace Veltor::Common
