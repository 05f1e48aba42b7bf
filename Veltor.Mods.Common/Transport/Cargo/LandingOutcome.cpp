/*
 * Tracks whether an entity is in transit and decides, when the transit ends, whether it survives
 * the landing. BeginTransit takes the optional flag and tells the entities blocking the cell;
 * EndTransit gives the flag back and then asks IsBadLanding. A bad landing picks one of two sets
 * of sound and effect by the cell's terrain, queues the effect for the frame end and kills the
 * entity. The flag token links the two calls, and a linked entity, once set, narrows what counts
 * as bad.
 */
#include "Veltor.Mods.Common/Transport/Cargo/LandingOutcome.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ImpactSpriteSequences.h"
#include "Veltor.Mods.Common/Movement/Cells/CellPredicates.h"
#include "Veltor.Mods.Common/Movement/Cells/CellTerrain.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"

namespace Veltor::Common {

std::unique_ptr<Object> LandingOutcomeConfig::Create(EntityInitContext&) const {
    return std::make_unique<LandingOutcome>(*this);
}

const TypeInfo& LandingOutcomeConfig::StaticType() {
    using C = LandingOutcomeConfig;
    static const TypeInfo& info =
        TypeInfo::Describe<C>("LandingOutcomeConfig")
            .Base<ComponentConfig>()
            .Field("LandingDamageKinds", &C::LandingDamageKinds)
            .Field("EffectImage", &C::EffectImage)
            .Field("OtherEffectSequence", &C::OtherEffectSequence)
            .Field("OtherEffectPalette", &C::OtherEffectPalette)
            .Field("OtherSound", &C::OtherSound)
            .Field("SpecialEffectSequence", &C::SpecialEffectSequence)
            .Marker(SequenceReferenceMarker{"OtherEffectSequence", "EffectImage", false, true})
            .Marker(SequenceReferenceMarker{"SpecialEffectSequence", "EffectImage", false, true})
            .Field("SpecialEffectPalette", &C::SpecialEffectPalette)
            .Field("SpecialSound", &C::SpecialSound)
            .Field("SpecialTerrains", &C::SpecialTerrains)
            .Field("TransitFlag", &C::TransitFlag)
            .FieldMarker<StateFlagNameField>()
            .Field("KillOnBadLanding", &C::KillOnBadLanding)
            .Field("LandingValue", &C::LandingValue)
            .Creatable();
    return info;
}

// The state and flag are set before the blocking entities are notified, so whatever reacts to that
// already sees the entity in transit.
void LandingOutcome::BeginTransit(SimEntity& entity) {
    inTransit_ = true;
    if (config_->TransitFlag) ConditionalComponent::ObtainFlag(entity, *config_->TransitFlag, transitToken_);
    NotifyBlockingEntitiesAt(entity, entity.Location());
}

bool LandingOutcome::IsBadLanding(SimEntity& entity) const {
    const PackedCell cell = entity.Location();
    // The entity is passed as the one to ignore, as it would otherwise be able to block its own
    // cell.
    if (PositionerCanEnter(entity, cell, &entity, 3)) return false;
    // Without a linked entity, a cell that cannot be entered is enough; with one, the blocker must
    // be found below.
    if (!hasLinked_) return true;
    // The lock gives null once the linked entity is gone, but hasLinked_ stays true; the loop then
    // counts each other entity on the ground.
    const std::shared_ptr<SimEntity> linked = linked_.lock();
    const CellIndexService* index = entity.World().CellIndex();
    const GridMap* map = entity.World().Map();
    if (index == nullptr || map == nullptr) return false;
    // Height must be exactly 0: an entity hovering at 512 over the cell does not make the landing
    // bad.
    for (SimEntity* other : index->EntitiesAt(cell))
        if (other != &entity && other != linked.get() && map->HeightAboveTerrain(other->CenterPosition()) == 0)
            return true;
    return false;
}

void LandingOutcome::EndTransit(SimEntity& entity) {
    inTransit_ = false;
    // The flag goes back before the verdict, so good landings and configurations without
    // KillOnBadLanding release it too.
    ConditionalComponent::GiveBackFlag(entity, transitToken_);
    if (!config_->KillOnBadLanding || !IsBadLanding(entity)) return;

    SimulationWorld& world = entity.World();
    const bool special = CellTerrainIsOneOf(world.Map(), entity.Location(), config_->SpecialTerrains);
    const std::optional<std::string>& sound = special ? config_->SpecialSound : config_->OtherSound;
    const Int3Position at = entity.CenterPosition();
    if (sound)
        if (SoundPlayer* player = SoundPlayer::Current()) player->PlayAt(false, *sound, at);
    const std::optional<std::string>& sequence =
        special ? config_->SpecialEffectSequence : config_->OtherEffectSequence;
    const std::string& palette = special ? config_->SpecialEffectPalette : config_->OtherEffectPalette;
    // Image, sequence and palette must all be present, or no effect is shown; the sound does not
    // depend on them. The task captures copies and the position, so it does not need the entity,
    // which is killed below.
    if (!config_->EffectImage.empty() && sequence && !sequence->empty() && !palette.empty())
        world.AddFrameEndTask([at, image = config_->EffectImage, sequence = *sequence, palette](SimulationWorld& w) {
            const SimEntity* worldEntity = w.WorldEntity();
            const ImpactSpriteSequences* sequences =
                worldEntity != nullptr ? worldEntity->GetOrDefault<ImpactSpriteSequences>() : nullptr;
            if (sequences == nullptr || w.Map() == nullptr) return;
            w.AddEffect(
                PositionedSpriteEffect::AtPosition(at, w, sequences->Sequences(), image, sequence, palette, false, 0));
        });
    // The kill comes last because the terrain and position above are read from the entity.
    KillEntity(entity, &entity, config_->LandingDamageKinds);
}

const TypeInfo& LandingOutcome::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LandingOutcome>("LandingOutcome");
    return info;
}

} // namespace Veltor::Common
