/*
 * Shows the ammunition pool's fill as a frame of one sequence. The constructor finds the pool and
 * the sprite body, starts the animation with a callback for its frame index, and registers the
 * placed animation with the body. From then on the animation pulls its frame through FrameIndex,
 * so nothing has to be pushed when the ammunition changes. Damage-state changes swap the sequence
 * but leave that callback's inputs, the pool and the animation, in place.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/AmountFrameOverlay.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/AmountFrame.h"
#include "Veltor.Mods.Common/Drawing/Bodies/DamageStateVariants.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyCallbacks.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyLookups.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

#include <optional>
#include <string>

namespace Veltor::Common {

namespace {

// Passed to each lookup below to name the kind of overlay that asked.
constexpr std::string_view AmountFrameOverlayWhat = "amount frame overlay";

} // namespace

// The pool is looked up in the initialiser list, ahead of the sprite body, so an entity lacking
// both fails on the pool. It must also be set before the frame callback is installed, as that
// callback reads it.
AmountFrameOverlay::AmountFrameOverlay(EntityInitContext& init, const AmountFrameOverlayConfig& config)
    : ConditionalComponentOf(&config), holder_(&RequireAmountHolder(init.Entity(), AmountFrameOverlayWhat)) {
    SimEntity& entity = init.Entity();
    SpriteBody& sprites = RequireSpriteBody(entity, AmountFrameOverlayWhat);
    animation_ = MakeEntityAnimation(entity, AmountFrameOverlayWhat, sprites.ImageName(entity), SharedDefaultFacing(),
                                     MakePausedCheck(*this));
    // The overlay draws the body's image, so its own animation answers which
    // variants there are.
    animation_->PlayFetchIndex(PickDamageStateVariant(*animation_, entity.DamageState(), config.Sequence),
                               [this] { return FrameIndex(); });
    // Being disabled is the only thing this check hides the overlay for; an empty pool still goes
    // through the frame choice.
    placed_ = std::make_unique<OffsetAnimation>(
        *animation_, OffsetAnimation::OffsetSource{}, [this] { return IsDisabled(); }, DepthOffset);
    std::optional<std::string> palette;
    if (!config.Palette.empty()) palette = config.Palette;
    sprites.AddAnimation(*placed_, std::move(palette), config.IsPlayerPalette);
}

// The sprite body's entry dies with the entity, as this component does.
AmountFrameOverlay::~AmountFrameOverlay() = default;

// The length is asked for on each call because a damage-state variant may have a different number
// of frames. A length stored at construction could give an index that does not fit the new
// sequence.
int32_t AmountFrameOverlay::FrameIndex() const { return AmountFrame(holder_, animation_->SequenceLength()); }

void AmountFrameOverlay::OnDamageStateChanged(SimEntity&, const DamageEvent& event) {
    // With no sequence running there is nothing to replace.
    if (animation_->CurrentSequence() == nullptr) return;
    // The variant is picked from the configured sequence each time, not from the one now playing,
    // so no record of the current name is needed.
    animation_->ReplaceSequence(
        PickDamageStateVariant(*animation_, static_cast<int32_t>(event.NewState), Config().Sequence));
}

const TypeInfo& AmountFrameOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AmountFrameOverlay>("AmountFrameOverlay")
                                      .Base<TwoConditionComponent>()
                                      .Interface<DamageStateListener>();
    return info;
}

} // namespace Veltor::Common
