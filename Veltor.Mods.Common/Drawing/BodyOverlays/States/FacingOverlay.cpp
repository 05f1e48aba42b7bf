/*
 * Runs an overlay that needs no outside trigger: the constructor builds the animation, starts the
 * intro or the loop, and registers the result with the sprite body. The intro's follow-up starts
 * the loop later, so its callback works from the component's own fields and the entity's state at
 * that moment. That follow-up and the damage-state handler both keep the name of the running
 * sequence up to date, which the next variant pick depends on.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/FacingOverlay.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/DrawItems/DepthKeyWithOffset.h"
#include "Veltor.Mods.Common/Drawing/Bodies/DamageStateVariants.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyCallbacks.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyLookups.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"

#include <optional>

namespace Veltor::Common {

namespace {

constexpr std::string_view FacingOverlayWhat = "facing overlay";

// Chooses where the animation reads its facing. Without a mover it is the shared default; with one
// it is the mover's facing, passed through the model frame's quantising when the entity has a
// frame.
SpriteAnimation::FacingSource OverlayFacing(const SimEntity& entity, const ModelFrameView* frame) {
    const FacingMover* mover = entity.GetOrDefault<FacingMover>();
    if (mover == nullptr) return SharedDefaultFacing();
    // The mover is asked each time the source is called, so the overlay follows later turns.
    SpriteAnimation::FacingSource facing = [mover] { return mover->Facing(); };
    return frame != nullptr ? MakeQuantizedFacing(*frame, std::move(facing)) : facing;
}

} // namespace

FacingOverlay::FacingOverlay(EntityInitContext& init, const FacingOverlayConfig& config)
    : TwoConditionComponent(&config), config_(&config) {
    SimEntity& entity = init.Entity();
    SpriteBody& sprites = RequireSpriteBody(entity, FacingOverlayWhat);
    const SequenceCache& sequences = RequireShownSequences(entity, FacingOverlayWhat);
    // May be null: the frame is optional here.
    const ModelFrameView* frame = entity.GetOrDefault<ModelFrameView>();

    OffsetAnimation::OffsetSource offset = MakeOverlayOffsetSource(entity, config.Offset, "a facing overlay");

    // A configured image wins over the body's. The animation below is therefore built directly,
    // with the sequences looked up above.
    std::string image = config.Image.empty() ? sprites.ImageName(entity) : config.Image;
    animation_ = std::make_unique<SpriteAnimation>(*entity.World().Map(), sequences, std::move(image),
                                                   OverlayFacing(entity, frame), MakePausedCheck(*this));
    animation_->SetDrawItemFlag(config.AnimationFlag);

    // The follow-up below runs after the intro, so it keeps the entity's address by value and uses
    // config_ rather than the constructor's parameter.
    SimEntity* self = &entity;
    if (!config.IntroSequence.empty()) {
        shown_ = PickDamageStateVariant(*animation_, entity.DamageState(), config.IntroSequence);
        animation_->PlayThen(shown_, [this, self] {
            // The damage state is read again when the intro ends. An entity undamaged at the start
            // and heavily damaged by then gets the loop's heavy-damage variant if there is one,
            // not the variant that suited the intro.
            shown_ = PickDamageStateVariant(*animation_, self->DamageState(), config_->Sequence);
            animation_->PlayRepeating(shown_);
        });
    } else {
        // Without an intro the loop starts at once and is recorded in the same way.
        shown_ = PickDamageStateVariant(*animation_, entity.DamageState(), config.Sequence);
        animation_->PlayRepeating(shown_);
    }

    // The depth comes from a function of the entity instead of a fixed number, unlike the offset
    // of the amount frame overlay.
    placed_ = std::make_unique<OffsetAnimation>(
        *animation_, std::move(offset), [this] { return IsDisabled(); }, DepthKeyFunction(entity, 1));
    std::optional<std::string> palette;
    if (!config.Palette.empty()) palette = config.Palette;
    sprites.AddAnimation(*placed_, std::move(palette), config.PaletteIsPlayerPalette);
}

// The sprite body's entry dies with the entity, as this component does.
FacingOverlay::~FacingOverlay() = default;

void FacingOverlay::OnDamageStateChanged(SimEntity&, const DamageEvent& event) {
    if (animation_->CurrentSequence() == nullptr) return;
    // Picked from the name last played because either the intro or the loop may be running;
    // picking from the configured loop would cut an intro short.
    std::string variant = PickDamageStateVariant(*animation_, static_cast<int32_t>(event.NewState), shown_);
    // The recorded name follows only a replacement that took place.
    if (animation_->ReplaceSequence(variant)) shown_ = std::move(variant);
}

const TypeInfo& FacingOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FacingOverlay>("FacingOverlay")
                                      .Base<TwoConditionComponent>()
                                      .Interface<DamageStateListener>();
    return info;
}

} // namespace Veltor::Common
