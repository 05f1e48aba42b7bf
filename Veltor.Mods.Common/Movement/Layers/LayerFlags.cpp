/*
 * Ties state flags to movement layers. The base class takes and returns a flag through one token
 * as the entity changes layer, and the plain flag uses that unchanged. The subsurface flag
 * replaces the layer rule with a depth test, whose threshold is found through the movement
 * configuration. That lookup is made twice: when the rules load, to reject a descriptor without a
 * depth, and when the entity is created, to store the threshold.
 */
#include "Veltor.Mods.Common/Movement/Layers/LayerFlags.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/DescriptorName.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"

#include <fmt/format.h>

#include <optional>
#include <string>

namespace Veltor::Common {

namespace {

// The depth of the movement class that the descriptor's mover moves by (a
// class of the world's definition, found by name), else of a configuration
// of the descriptor itself.
const SubsurfaceDepthSource* DepthOf(const EntityDescriptor* descriptor, const EntityDescriptor* world) {
    // A matching class without a depth does not end the search: the loop goes on to other classes
    // of that name, and then the descriptor's own configurations are tried. The same fallback
    // serves a missing world definition, a missing mover and a mover that names no class.
    if (descriptor == nullptr) return nullptr;
    const MoverConfig* mover = descriptor->Configs().Get<MoverConfig>();
    const std::optional<std::string> movementClass = mover != nullptr ? mover->MovementRulesName() : std::nullopt;
    if (world != nullptr && movementClass)
        for (const TerrainMovementRulesConfig* rules : world->Configs().All<TerrainMovementRulesConfig>())
            if (rules->Name == *movementClass)
                if (const auto* depth = dynamic_cast<const SubsurfaceDepthSource*>(rules)) return depth;
    return descriptor->Configs().Get<SubsurfaceDepthSource>();
}

const EntityDescriptor* WorldDefinitionOf(const RuleSet& rules) {
    // The descriptor name is lower-cased before it is used as the lookup key.
    return rules.Descriptors().TryGetValue(AsciiLowerCase(DescriptorNameText(DescriptorName::World)));
}

} // namespace

void LayerFlagBase::Obtain(SimEntity& entity) {
    // With no flag name the token stays at NoFlagToken, so Holds remains false and later code that
    // asks it sees no flag.
    if (!flagName_.empty()) ObtainFlag(entity, flagName_, token_);
}

void LayerFlagBase::OnCellChanged(SimEntity& entity, PackedCell oldCell, PackedCell newCell) {
    // Only a change across the layer's border counts. For layer 1, going from 0 to 1 takes the
    // flag, 1 to 1 does nothing and 1 to 0 returns it. The Holds tests keep a repeated event from
    // taking a second flag over the first token.
    if (newCell.Layer() == layer_ && oldCell.Layer() != layer_ && !Holds())
        Obtain(entity);
    else if (oldCell.Layer() == layer_ && newCell.Layer() != layer_ && Holds())
        GiveBack(entity);
}

void LayerFlagBase::AddedToWorld(SimEntity& entity) {
    // An entity can enter the world already on the layer, with no layer change to report it. The
    // subsurface flag inherits this, so an entity added on layer 2 takes its flag without the
    // depth test.
    if (entity.Location().Layer() == layer_ && !Holds()) Obtain(entity);
}

// Holds is not asked here, so GiveBackFlag receives NoFlagToken when no flag was taken.
void LayerFlagBase::RemovedFromWorld(SimEntity& entity) { GiveBack(entity); }

const TypeInfo& LayerFlagBase::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LayerFlagBase>("LayerFlagBase")
                                      .Base<ConditionalComponent>()
                                      .Interface<GroundLayerListener>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>();
    return info;
}

std::unique_ptr<Object> LayerOneFlagConfig::Create(EntityInitContext&) const {
    // The component refers to the FlagName inside this configuration instead of copying it, so the
    // configuration must outlive the component.
    return std::make_unique<LayerOneFlag>(*this);
}

const TypeInfo& LayerOneFlagConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LayerOneFlagConfig>("LayerOneFlagConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("FlagName", &LayerOneFlagConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Creatable();
    return info;
}

const TypeInfo& LayerOneFlag::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LayerOneFlag>("LayerOneFlag").Base<LayerFlagBase>();
    return info;
}

void SubsurfaceLayerFlagConfig::CheckRules(const EntityDescriptor* descriptor, std::string_view name,
                                           const EntityDescriptor* world) const {
    // When the caller passes no world definition, only the descriptor's own configurations can
    // satisfy this check.
    if (DepthOf(descriptor, world) == nullptr)
        throw ContentError(fmt::format("The subsurface flag of '{}' needs movement settings with a depth.", name));
}

void SubsurfaceLayerFlagConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // The check comes first, so a descriptor without a depth throws before the base class handles
    // the rules.
    CheckRules(owner.Descriptor, owner.Name, WorldDefinitionOf(rules));
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> SubsurfaceLayerFlagConfig::Create(EntityInitContext&) const {
    return std::make_unique<SubsurfaceLayerFlag>(*this);
}

const TypeInfo& SubsurfaceLayerFlagConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SubsurfaceLayerFlagConfig>("SubsurfaceLayerFlagConfig")
            .Base<ConditionalComponentConfig>()
            .Field("FlagName", &SubsurfaceLayerFlagConfig::FlagName)
            .FieldMarker<StateFlagNameField>()
            .Field("TransitionImage", &SubsurfaceLayerFlagConfig::TransitionImage)
            .Field("TransitionSequence", &SubsurfaceLayerFlagConfig::TransitionSequence)
            .Marker(SequenceReferenceMarker{"TransitionSequence", "TransitionImage", false, true})
            .Field("TransitionPalette", &SubsurfaceLayerFlagConfig::TransitionPalette)
            .Field("TransitionSound", &SubsurfaceLayerFlagConfig::TransitionSound)
            .Creatable();
    return info;
}

void SubsurfaceLayerFlag::OnCreated(SimEntity& entity) {
    const SimEntity* worldEntity = entity.World().WorldEntity();
    // This is the same search as in CheckRules, but with the definition of the live world entity.
    // Without a world entity, only the entity's own configurations count.
    const SubsurfaceDepthSource* depth =
        DepthOf(entity.Descriptor(), worldEntity != nullptr ? worldEntity->Descriptor() : nullptr);
    if (depth == nullptr)
        throw InvalidCastError(
            fmt::format("The movement settings of {} carry no subsurface depth.", entity.ToString()));
    // The threshold is stored before the base class runs its own creation step, so it is already
    // valid during that step.
    depthThreshold_ = depth->SubsurfaceDepth();
    LayerFlagBase::OnCreated(entity);
}

void SubsurfaceLayerFlag::OnCellChanged(SimEntity& entity, PackedCell oldCell, PackedCell newCell) {
    // This replaces the base rule entirely: crossing the border neither takes nor returns the
    // flag, which is left to OnHeightChanged. Leaving layer 2 plays nothing here.
    if (newCell.Layer() == 2 && oldCell.Layer() != 2) PlayTransition(entity, entity.Location());
}

void SubsurfaceLayerFlag::OnHeightChanged(SimEntity& entity, int32_t, PackedCell cell) {
    const GridMap* map = entity.World().Map();
    if (map == nullptr) return;
    // Height is measured from the terrain, so it is negative below the surface. With a threshold
    // of -500, a height of -600 on layer 2 takes the flag, and -400 off layer 2 returns it.
    // Exactly -500 changes nothing in either direction.
    const int32_t height = map->HeightAboveTerrain(entity.CenterPosition());
    if (cell.Layer() == 2) {
        // On layer 2 the flag is only ever taken, so rising above the threshold there keeps it
        // until the entity is also off the layer.
        if (height < depthThreshold_ && !Holds()) Obtain(entity);
    } else if (height > depthThreshold_ && Holds()) {
        // The surfacing transition depends on a held flag, so with an empty FlagName it never
        // plays, while the one on entering layer 2 still does.
        GiveBack(entity);
        PlayTransition(entity, entity.Location());
    }
}

void SubsurfaceLayerFlag::PlayTransition(SimEntity& entity, PackedCell cell) {
    if (!config_.TransitionSequence.empty() && entity.World().Map() != nullptr) {
        const Int3Position at = entity.World().Map()->CellCentre(cell);
        // The task runs later, so it copies the position and points at the configuration, not at
        // this component. The entity may be gone by then, but the configuration must still exist.
        entity.World().AddFrameEndTask([at, config = &config_](SimulationWorld& world) {
            const SequenceCache* sequences = ShownSequences(world);
            if (sequences == nullptr) return;
            world.AddEffect(PositionedSpriteEffect::AtPosition(at, world, *sequences, config->TransitionImage,
                                                               config->TransitionSequence, config->TransitionPalette,
                                                               false, 0));
        });
    }
    // The sound does not depend on the effect: it plays at once, even when there is no sequence or
    // no map.
    if (config_.TransitionSound.empty()) return;
    if (SoundPlayer* player = SoundPlayer::Current()) player->Play(false, config_.TransitionSound);
}

const TypeInfo& SubsurfaceLayerFlag::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SubsurfaceLayerFlag>("SubsurfaceLayerFlag")
                                      .Base<LayerFlagBase>()
                                      .Interface<GroundPositionListener>();
    return info;
}

} // namespace Veltor::Common
