/*
 * Shows one run of a sequence each time the entity has serviced another. The constructor registers
 * the placed animation and runs the sequence once while playing_ is false; Replay later sets the
 * flag and plays the sequence named by current_, with a callback that clears the flag at the end.
 * Damage changes go through the same current_, so a replay after one uses the variant then in
 * force.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/ReplayOverlay.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Bodies/DamageStateVariants.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyCallbacks.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyLookups.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

#include <optional>
#include <string>

namespace Veltor::Common {

namespace {

constexpr std::string_view ReplayOverlayWhat = "replay overlay";

} // namespace

ReplayOverlay::ReplayOverlay(EntityInitContext& init, const ReplayOverlayConfig& config)
    : ConditionalComponentOf(&config) {
    SimEntity& entity = init.Entity();
    SpriteBody& sprites = RequireSpriteBody(entity, ReplayOverlayWhat);
    animation_ = MakeEntityAnimation(entity, ReplayOverlayWhat, sprites.ImageName(entity));
    OffsetAnimation::OffsetSource offset;
    const ModelFrameView* frame = entity.GetOrDefault<ModelFrameView>();
    // Without a model frame or with a zero offset the source stays empty, so a configured offset
    // has no effect on a kind that has no model frame.
    if (frame != nullptr && config.Offset != Int3Offset::Zero)
        offset = MakeLocalOffsetSource(entity, *frame, config.Offset);
    placed_ =
        std::make_unique<OffsetAnimation>(*animation_, std::move(offset), MakeHiddenUnlessActive(*this, playing_));
    std::optional<std::string> palette;
    if (!config.Palette.empty()) palette = config.Palette;
    sprites.AddAnimation(*placed_, std::move(palette), config.IsPlayerPalette);
    // Runs once unseen, so that a replay has a sequence to repeat.
    animation_->PlayThen(config.Sequence, MakeClearActive(playing_));
    // Starts as the configured name; OnDamageStateChanged may later replace it, so replays read
    // this and not the settings.
    current_ = config.Sequence;
}

// The sprite body's entry dies with the entity, as this component does.
ReplayOverlay::~ReplayOverlay() = default;

void ReplayOverlay::Replay(SimEntity&) {
    // Without a current sequence there is nothing to repeat, and playing_ must not be set for a
    // play that cannot run.
    if (animation_->CurrentSequence() == nullptr) return;
    playing_ = true;
    // A notice that comes during a play is not ignored but starts the play anew. The enabled state
    // is not tested here: a replay begun while disabled runs hidden, and enabling the component
    // midway shows the rest.
    animation_->PlayThen(current_, MakeClearActive(playing_));
}

void ReplayOverlay::OnDamageStateChanged(SimEntity&, const DamageEvent& event) {
    if (animation_->CurrentSequence() == nullptr) return;
    std::string variant = PickDamageStateVariant(*animation_, static_cast<int32_t>(event.NewState), current_);
    // The name is stored only if the animation accepted the variant; otherwise a later replay
    // would ask for a sequence that was refused.
    if (animation_->ReplaceSequence(variant)) current_ = std::move(variant);
}

const TypeInfo& ReplayOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ReplayOverlay>("ReplayOverlay")
                                      .Base<ConditionalComponent>()
                                      .Interface<DamageStateListener>()
                                      .Interface<HostServiceListener>();
    return info;
}

} // namespace Veltor::Common
