/*
 * Helpers that a caller chains: it gets the type's MoverConfig, then the movement rules once for
 * that mover, and passes both to Usable for each cell it considers. Create repeats none of those
 * tests and puts the unit where it is told, so a caller that cares must have tested the cell
 * beforehand. The functions keep no state of their own and read the world afresh on each call.
 */
#include "Veltor.Mods.Common/Pickups/PickupUnitPlacement.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SlotInit.h"
#include "Veltor.Mods.Common/Interfaces/Movement/PathConnectivityService.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"

namespace Veltor::Common {

const MoverConfig* PickupUnitPlacement::MoverOf(const SimulationWorld& world, const std::string& type) {
    const ReadOnlyLookup* descriptors = world.EntityDescriptors();
    const EntityDescriptor* descriptor = descriptors != nullptr ? descriptors->TryGetValue(type) : nullptr;
    return descriptor != nullptr ? descriptor->GetConfigOrDefault<MoverConfig>() : nullptr;
}

const TerrainMovementRules* PickupUnitPlacement::ReachabilityRules(const SimulationWorld& world,
                                                                   const MoverConfig& mover) {
    const SimEntity* worldEntity = world.WorldEntity();
    const std::optional<std::string> name = mover.MovementRulesName();
    // Usable relies on this test: non-null rules mean that the world entity and its connectivity
    // service exist, so it uses both without asking again.
    if (worldEntity == nullptr || !name || worldEntity->GetOrDefault<PathConnectivityService>() == nullptr)
        return nullptr;
    for (const TerrainMovementRules& rules : worldEntity->All<TerrainMovementRules>())
        if (rules.Config().Name == *name) return &rules;
    return nullptr;
}

bool PickupUnitPlacement::Usable(const SimulationWorld& world, const MoverConfig& mover,
                                 const TerrainMovementRules* rules, PackedCell from, PackedCell cell) {
    // Entry is tested first, so connectivity is not asked about cells the mover cannot enter.
    if (!mover.CanEnterCell(world, cell, 0, nullptr, 3)) return false;
    // Null rules switch the reachability half off rather than failing the cell.
    if (rules == nullptr) return true;
    return world.WorldEntity()->Get<PathConnectivityService>().AreCellsConnected(*rules, from, cell);
}

std::shared_ptr<SimEntity> PickupUnitPlacement::Create(SimulationWorld& world, const std::string& type, PackedCell cell,
                                                       ParticipantObject* owner) {
    TypeIndexedSet inits;
    inits.Add(std::make_shared<LocationInit>(cell));
    // A null owner is allowed and leaves the unit without an OwnerInit.
    if (owner != nullptr) inits.Add(std::make_shared<OwnerInit>(*owner));
    const MoverConfig* mover = MoverOf(world, type);
    const SimEntity* worldEntity = world.WorldEntity();
    const WorldCellMap* cells = worldEntity != nullptr ? worldEntity->GetOrDefault<WorldCellMap>() : nullptr;
    if (mover != nullptr && mover->UsesSlots() && cells != nullptr) {
        // With no free slot the unit is still created, just without a SlotInit.
        const CellSlot slot = cells->FreeSlot(cell, WorldCellMap::AnySlot, true);
        if (slot != WorldCellMap::NoSlot) inits.Add(std::make_shared<SlotInit>(slot));
    }
    return world.CreateEntity(true, type, inits);
}

} // namespace Veltor::Common
