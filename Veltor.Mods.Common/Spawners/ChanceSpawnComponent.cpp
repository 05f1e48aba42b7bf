/*
 * Turns a trigger on an entity into a possible new entity in the same cell, in two stages.
 * OnTrigger runs at once: it filters on state and map, makes the roll and records where the entity
 * was. Spawn runs later as a frame-end task and builds the creation values from that record. Apart
 * from the config the stages share no fields, so what Spawn must know about the moment of the
 * trigger has to travel in the SpawnRequest.
 */
#include "Veltor.Mods.Common/Spawners/ChanceSpawnComponent.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SlotInit.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

void ChanceSpawnComponentConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    // The lower-cased name is stored back, because Spawn passes it as it stands to the descriptor
    // lookup and to CreateEntity.
    SpawnName = AsciiLowerCase(SpawnName);
    if (!rules.Descriptors().ContainsKey(SpawnName))
        throw ContentError(fmt::format("The chance spawn's SpawnName '{}' names no entity type.", SpawnName));
}

std::unique_ptr<Object> ChanceSpawnComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<ChanceSpawnComponent>(*this);
}

const TypeInfo& ChanceSpawnComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ChanceSpawnComponentConfig>("ChanceSpawnComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("SpawnName", &ChanceSpawnComponentConfig::SpawnName)
                                      .Field("SpawnSounds", &ChanceSpawnComponentConfig::SpawnSounds)
                                      .Field("ChancePercent", &ChanceSpawnComponentConfig::ChancePercent)
                                      .Field("SpawnWhenOffGround", &ChanceSpawnComponentConfig::SpawnWhenOffGround)
                                      .Field("SpawnWhenGrounded", &ChanceSpawnComponentConfig::SpawnWhenGrounded)
                                      .Field("SkipPlacementTest", &ChanceSpawnComponentConfig::SkipPlacementTest)
                                      .Creatable();
    return info;
}

void ChanceSpawnComponent::OnTrigger(SimEntity& entity) {
    if (IsDisabled()) return;
    if (entity.Owner() != nullptr && entity.Owner()->Outcome() == LostOutcome) return;
    SimulationWorld& world = entity.World();
    // Spawn dereferences the map without a test of its own and relies on this null check.
    if (world.Map() == nullptr || !world.Map()->Contains(entity.Location())) return;
    // The roll comes before the two switches, so a trigger they refuse still advances the shared
    // generator, while one stopped by the tests above does not; moving this line shifts later
    // draws. With ChancePercent 30, rolls 0 to 29 pass and 30 to 99 fail.
    if (!RollSpawns(world.SharedRandom().Next(100), config_->ChancePercent)) return;
    SpawnRequest request{entity.shared_from_this(), entity.CenterPosition(), !IsEntityAtGroundLevel(entity)};
    if (!(request.OffGround ? config_->SpawnWhenOffGround : config_->SpawnWhenGrounded)) return;
    // The request is copied into the task, and its shared pointer keeps the entity object alive
    // until the task has run.
    world.AddFrameEndTask([self = this, request](SimulationWorld&) { self->Spawn(request); });
}

std::shared_ptr<SimEntity> ChanceSpawnComponent::Spawn(const SpawnRequest& request) const {
    SimEntity& entity = *request.Entity;
    SimulationWorld& world = entity.World();
    // The cell is read when the task runs, whereas Position and OffGround date from the trigger.
    const PackedCell cell = entity.Location();
    if (!config_->SkipPlacementTest) {
        const ReadOnlyLookup* descriptors = world.EntityDescriptors();
        const EntityDescriptor* descriptor =
            descriptors != nullptr ? descriptors->TryGetValue(config_->SpawnName) : nullptr;
        const MoverConfig* placement = descriptor != nullptr ? descriptor->GetConfigOrDefault<MoverConfig>() : nullptr;
        // A kind without a descriptor or a MoverConfig counts as unable to stand here: nothing is
        // created and no sound plays.
        if (placement == nullptr || !placement->CanEnterCell(world, cell, 0, nullptr, 3)) return nullptr;
    }
    TypeIndexedSet inits;
    if (entity.Owner() != nullptr) inits.Add(std::make_shared<OwnerInit>(*entity.Owner()));
    inits.Add(std::make_shared<LocationInit>(cell));
    Int3Position position = request.Position;
    if (request.OffGround) {
        SimEntity* worldEntity = world.WorldEntity();
        const WorldCellMap* cells = worldEntity != nullptr ? worldEntity->GetOrDefault<WorldCellMap>() : nullptr;
        const CellSlot slot =
            cells != nullptr ? cells->FreeSlot(cell, WorldCellMap::AnySlot, true) : WorldCellMap::NoSlot;
        // With no free slot, or no cell map at all, the spawn still goes ahead, without a SlotInit
        // and at the position of the trigger.
        if (slot != WorldCellMap::NoSlot) {
            inits.Add(std::make_shared<SlotInit>(slot));
            const GridMap& map = *world.Map();
            // The height above the terrain is added to the slot centre's z: with a centre at z 100
            // and an entity 512 above the terrain, the new one starts at z 612.
            position = map.SlotCentre(cell, slot) + Int3Offset(0, 0, map.HeightAboveTerrain(request.Position));
        }
    }
    inits.Add(std::make_shared<CenterPositionInit>(position));
    std::shared_ptr<SimEntity> spawned = world.CreateEntity(true, config_->SpawnName, inits);
    // The sounds play at the position of the trigger, not at the slot centre; without a current
    // player the spawn is silent.
    if (request.OffGround)
        if (SoundPlayer* player = SoundPlayer::Current())
            for (const std::string& sound : config_->SpawnSounds) player->PlayAt(false, sound, request.Position);
    return spawned;
}

const TypeInfo& ChanceSpawnComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ChanceSpawnComponent>("ChanceSpawnComponent").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
