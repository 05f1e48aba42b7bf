/*
 * Creates an entity at a cell the player picked, with a sound and an effect, and can remove it
 * again after a number of ticks. The configuration normalises and checks the entity name while the
 * rules load, and Create then builds the ability that points back at it. Aiming relies on
 * IsValidTarget, which follows the local view, while CarryOut relies on IsValidTargetFor with the
 * owner's view; both share OnAllowedGround. CarryOut validates and runs the shared part at once,
 * and leaves the notice, sound, effect and new entity to a task at the end of the frame.
 */
#include "Veltor.Mods.Common/Abilities/EntitySpawnAbility.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Movement/Actions/DisposeEntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"

#include <fmt/format.h>

#include <memory>

namespace Veltor::Common {

void EntitySpawnAbilityConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ChargedAbilityConfig::RuleSetLoaded(rules, owner);
    // Lower-cased before the look-up because descriptors are filed that way. CarryOut later passes
    // this same string to CreateEntity, so a name written as 'Camera' is both checked and created
    // as 'camera'.
    EntityName = AsciiLowerCase(EntityName);
    if (rules.Descriptors().TryGetValue(EntityName) == nullptr)
        throw ContentError(fmt::format("The EntitySpawnAbilityConfig of '{}' spawns '{}', which is no entity type.",
                                       owner.Name, EntityName));
}

std::unique_ptr<Object> EntitySpawnAbilityConfig::Create(EntityInitContext& context) const {
    // The ability keeps a pointer to this configuration, so the configuration has to outlive the
    // abilities made from it.
    return std::make_unique<EntitySpawnAbility>(context.Entity(), *this);
}

const TypeInfo& EntitySpawnAbilityConfig::StaticType() {
    using C = EntitySpawnAbilityConfig;
    // The marker refers to fields by their registered names, so renaming EffectSequence or
    // EffectImage means changing the marker's strings as well.
    static const TypeInfo& info = TypeInfo::Describe<C>("EntitySpawnAbilityConfig")
                                      .Base<ChargedAbilityConfig>()
                                      .Field("EntityName", &C::EntityName)
                                      .Field("TerrainTypes", &C::TerrainTypes)
                                      .Field("ArrivalSound", &C::ArrivalSound)
                                      .Field("EffectImage", &C::EffectImage)
                                      .Field("EffectSequence", &C::EffectSequence)
                                      .Marker(SequenceReferenceMarker{"EffectSequence", "EffectImage", false, true})
                                      .Field("EffectPalette", &C::EffectPalette)
                                      .Field("TimeToLive", &C::TimeToLive)
                                      .Field("AllowHiddenTargets", &C::AllowHiddenTargets)
                                      .Field("OwnerPalette", &C::OwnerPalette)
                                      .Creatable();
    return info;
}

EntitySpawnAbility::EntitySpawnAbility(SimEntity& entity, const EntitySpawnAbilityConfig& config)
    : ChargedAbility(entity, config), config_(&config) {}

namespace {

// The map and terrain parts of the test, shared by both views.
bool OnAllowedGround(const SimulationWorld& world, const EntitySpawnAbilityConfig& config, PackedCell cell) {
    const GridMap* map = world.Map();
    // A world without a map has no valid cell, and a cell off the map is refused before its
    // terrain is read.
    if (map == nullptr || !map->Contains(cell)) return false;
    // Leaving TerrainTypes out allows any terrain, whereas a set that is given but empty matches
    // nothing and refuses each cell.
    if (!config.TerrainTypes.has_value()) return true;
    const std::string_view terrain = map->Rules()->TileSet().TerrainTypeName(map->TerrainTypeIndexOfCell(cell));
    return config.TerrainTypes->contains(std::string(terrain));
}

} // namespace

bool EntitySpawnAbility::IsValidTarget(const SimulationWorld& world, const EntitySpawnAbilityConfig& config,
                                       PackedCell cell) {
    if (!OnAllowedGround(world, config, cell)) return false;
    // This answer depends on whose view the device shows, so it may differ between peers and must
    // not decide what the simulation does.
    return config.AllowHiddenTargets || !world.NotExploredAtCell(cell);
}

bool EntitySpawnAbility::IsValidTargetFor(const SimulationWorld& world, const EntitySpawnAbilityConfig& config,
                                          PackedCell cell, const ParticipantObject* viewer) {
    if (!OnAllowedGround(world, config, cell)) return false;
    // Without a viewer there is no view to ask, so the ground test alone decides.
    if (config.AllowHiddenTargets || viewer == nullptr) return true;
    const SimEntity* entity = viewer->ParticipantEntity();
    const VisibilityLayer* layer = entity != nullptr ? entity->GetOrDefault<VisibilityLayer>() : nullptr;
    return layer == nullptr || layer->IsExplored(cell);
}

void EntitySpawnAbility::CarryOut(SimEntity& entity, const CommandRecord& command, ChargeTimerManager& manager) {
    SimulationWorld& world = entity.World();
    const std::optional<Int3Position> target = TargetCentre(command.Target());
    const GridMap* map = world.Map();
    if (!target.has_value() || map == nullptr) return;
    const PackedCell cell = map->CellOfPosition(*target);
    ParticipantObject* owner = entity.Owner();
    // Checked again because a command may name a cell the aiming mode would have refused. An
    // invalid cell returns before the base call, so the shared part does not run and no task is
    // queued.
    if (!IsValidTargetFor(world, *config_, cell, owner)) return;

    ChargedAbility::CarryOut(entity, command, manager);

    // The entity is held so that the ability outlives the tick.
    world.AddFrameEndTask([self = entity.shared_from_this(), ability = this, config = config_, at = *target, cell,
                           owner](SimulationWorld& w) {
        ability->AnnounceUse();
        if (!config->ArrivalSound.empty())
            if (SoundPlayer* player = SoundPlayer::Current()) player->PlayAt(false, config->ArrivalSound, at);
        if (!config->EffectSequence.empty() && !config->EffectPalette.empty())
            if (const SequenceCache* sequences = ShownSequences(w)) {
                // A copy, since the owner's name is appended for this effect alone: palette 'glow'
                // and owner 'P1' give 'glowP1', while the configuration stays as loaded.
                std::string palette = config->EffectPalette;
                if (config->OwnerPalette && owner != nullptr) palette += owner->InternalName();
                w.AddEffect(PositionedSpriteEffect::AtPosition(at, w, *sequences, config->EffectImage,
                                                               config->EffectSequence, std::move(palette), false, 0));
            }
        TypeIndexedSet inits;
        inits.Add(std::make_shared<LocationInit>(cell));
        if (owner != nullptr) inits.Add(std::make_shared<OwnerInit>(*owner));
        std::shared_ptr<SimEntity> spawned = w.CreateEntity(true, config->EntityName, inits);
        // Zero is not negative, so a TimeToLive of 0 still queues the wait and the removal; a
        // value such as -1 leaves the entity in place.
        if (config->TimeToLive < 0) return;
        // Not interruptible: orders to the new entity do not extend its life.
        spawned->QueueAction(true, std::make_shared<WaitTicksAction>(config->TimeToLive, false));
        spawned->QueueAction(true, std::make_shared<DisposeEntityAction>());
    });
}

const TypeInfo& EntitySpawnAbility::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EntitySpawnAbility>("EntitySpawnAbility").Base<ChargedAbility>();
    return info;
}

} // namespace Veltor::Common
