/*
 * Draws a gauge of the owner's stored resources on top of the sprite body. The animation asks a
 * function for its frame, and that function reads the account pointer held here, so an owner
 * change needs no more than a new pointer. Damage changes replace the sequence while the same
 * function goes on supplying the frame.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/StorageFillOverlay.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Drawing/Bodies/DamageStateVariants.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyLookups.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/StorageFillFrame.h"

#include <optional>

namespace Veltor::Common {

namespace {

constexpr std::string_view StorageFillOverlayWhat = "storage fill overlay";

} // namespace

StorageFillOverlay::StorageFillOverlay(EntityInitContext& init, const StorageFillOverlayConfig& config)
    : ConditionalComponent(&config), config_(&config), account_(ResourceAccount::Of(init.Entity().Owner())) {
    SimEntity& entity = init.Entity();
    // Both lookups raise their errors here, before the map is dereferenced and before anything is
    // registered with the body.
    SpriteBody& sprites = RequireSpriteBody(entity, StorageFillOverlayWhat);
    const SequenceCache& sequences = RequireShownSequences(entity, StorageFillOverlayWhat);
    animation_ = std::make_unique<SpriteAnimation>(*entity.World().Map(), sequences, sprites.ImageName(entity));
    // The configured sequence is played as it is; a damage variant is looked up only when the
    // state next changes. The account and the length are read anew at each call, so a new owner or
    // a variant of another length takes effect without restarting playback.
    animation_->PlayFetchIndex(config.Sequence, [this] {
        return StorageFillFrame(account_, StorageFillOverlayConfig::FillScale, animation_->SequenceLength());
    });
    overlay_ = std::make_unique<OffsetAnimation>(
        *animation_, OffsetAnimation::OffsetSource{}, [this] { return IsDisabled(); }, DepthOffset);
    // An empty setting is passed on as no palette at all, not as a palette with an empty name.
    std::optional<std::string> palette;
    if (!config.Palette.empty()) palette = config.Palette;
    sprites.AddAnimation(*overlay_, std::move(palette), config.PaletteIsPlayerPalette);
}

// The sprite body's entry dies with the entity, as this component does.
StorageFillOverlay::~StorageFillOverlay() = default;

void StorageFillOverlay::OnDamageStateChanged(SimEntity& entity, const DamageEvent&) {
    // Without a current sequence there is nothing to replace. The variant is derived from the
    // configured name each time, so changes do not build on the variant shown before.
    if (animation_->CurrentSequence() == nullptr) return;
    // The overlay draws the body's image, so its own animation answers which
    // variants the body has.
    animation_->ReplaceSequence(PickDamageStateVariant(*animation_, entity.DamageState(), config_->Sequence));
}

void StorageFillOverlay::OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject* newOwner) {
    // The account is not owned here. It becomes null when the new owner has none, and the frame
    // function is then called with null.
    account_ = ResourceAccount::Of(newOwner);
}

const TypeInfo& StorageFillOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StorageFillOverlay>("StorageFillOverlay")
                                      .Base<ConditionalComponent>()
                                      .Interface<DamageStateListener>()
                                      .Interface<OwnerChangedListener>();
    return info;
}

} // namespace Veltor::Common
