/*
 * Delivers a new entity by carrier instead of placing it directly. A spawn creates the carrier and
 * its cargo, reserves and attaches the cargo, and gives the carrier a chain of actions: go to the
 * delivery cell, leave for a map edge, be disposed of. The carrier is added to the world only at
 * the end of the frame, after the cargo and the actions are in place. If the carrier cannot carry,
 * both entities are destroyed and the spawn is lost.
 */
#include "Veltor.Mods.Common/Spawners/CarrierDeliveredSpawn.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Movement/Actions/DisposeEntityAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawner.h"
#include "Veltor.Mods.Common/Transport/Links/CargoLoading.h"
#include "Veltor.Mods.Common/Transport/Links/TargetAction.h"

#include <fmt/format.h>

namespace Veltor::Common {

void CarrierDeliveredSpawnConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    OneShotSpawnerConfig::RuleSetLoaded(rules, owner);
    // The lowered name is written back, so the check below and every later spawn use the same
    // spelling.
    CarrierKind = AsciiLowerCase(CarrierKind);
    if (!rules.Descriptors().ContainsKey(CarrierKind))
        throw ContentError(fmt::format("The carrier spawn's CarrierKind '{}' names no entity type.", CarrierKind));
}

std::unique_ptr<Object> CarrierDeliveredSpawnConfig::Create(EntityInitContext& context) const {
    // Whether the spawn is pending is settled here, from the values the entity is created with.
    return std::make_unique<CarrierDeliveredSpawn>(this, Allows(context.Inits()), context.Entity());
}

const TypeInfo& CarrierDeliveredSpawnConfig::StaticType() {
    using C = CarrierDeliveredSpawnConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("CarrierDeliveredSpawnConfig")
                                      .Base<OneShotSpawnerConfig>()
                                      .Field("CarrierKind", &C::CarrierKind)
                                      .Field("EntryCell", &C::EntryCell)
                                      .Field("DeliveryOffset", &C::DeliveryOffset)
                                      .Field("DeliveryValue", &C::DeliveryValue)
                                      .Creatable();
    return info;
}

CarrierDeliveredSpawn::CarrierDeliveredSpawn(const CarrierDeliveredSpawnConfig* config, bool pending, SimEntity& entity)
    : OneShotSpawner(config, pending), config_(config), entity_(&entity) {}

void CarrierDeliveredSpawn::Spawn(SimEntity& entity) {
    // Must stay ahead of Deliver, so that a call without a pending spawn creates no entities.
    if (!TakePending()) return;
    // The offset is relative to the spawner: from cell (10, 10) an offset of (2, -1) delivers to
    // (12, 9).
    Deliver(entity.Location().Add(config_->DeliveryOffset), config_->SpawnType, config_->CarrierKind);
}

// Makes both entities but puts neither into the world; Deliver goes on from there. The cargo is
// given an owner at most, with no location or facing.
std::pair<std::shared_ptr<SimEntity>, std::shared_ptr<SimEntity>>
CarrierDeliveredSpawn::CreateCarrierAndCargo(const std::string& spawnedKind, const std::string& carrierKind) {
    SimulationWorld& world = entity_->World();
    const GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError("The spawner's world has no map.");
    const PackedCell home = entity_->Location();
    // A configured entry cell wins; otherwise the carrier starts at the edge cell nearest the
    // spawner.
    const PackedCell entry = config_->EntryCell.value_or(map->NearestEdgeCell(home));
    Int3Position start = map->CellCentre(entry);
    // The carrier faces the spawner's own cell, not the delivery cell, which may differ by the
    // offset.
    const TurnAngle facing = map->FacingBetweenCells(entry, home, ProductionExitSpawner::DefaultFacing);
    const ReadOnlyLookup* descriptors = world.EntityDescriptors();
    // If the type is not found, only the height adjustment is skipped at this point.
    const EntityDescriptor* carrierType =
        descriptors != nullptr ? descriptors->TryGetValue(AsciiLowerCase(carrierKind)) : nullptr;
    // An air carrier starts already at cruise height: with a CruiseHeight of 1280, Z is the cell
    // centre's Z plus 1280. This has to happen before start is copied into the position value
    // below.
    if (carrierType != nullptr)
        if (const auto* air = carrierType->GetConfigOrDefault<AirMoverConfig>()) start.Z += air->CruiseHeight;

    TypeIndexedSet carrierValues;
    carrierValues.Add(std::make_shared<LocationInit>(entry));
    carrierValues.Add(std::make_shared<CenterPositionInit>(start));
    // A spawner without an owner passes no owner value at all, since there would be nothing to
    // dereference.
    if (entity_->Owner() != nullptr) carrierValues.Add(std::make_shared<OwnerInit>(*entity_->Owner()));
    carrierValues.Add(std::make_shared<FacingInit>(facing));
    std::shared_ptr<SimEntity> carrier = world.CreateEntity(false, carrierKind, carrierValues);

    TypeIndexedSet cargoValues;
    if (entity_->Owner() != nullptr) cargoValues.Add(std::make_shared<OwnerInit>(*entity_->Owner()));
    std::shared_ptr<SimEntity> cargo = world.CreateEntity(false, spawnedKind, cargoValues);
    // Cargo comes first, and Deliver unpacks in that order. Both halves have the same type, so
    // swapping them would still compile.
    return {cargo, carrier};
}

void CarrierDeliveredSpawn::Deliver(PackedCell deliveryCell, const std::string& spawnedKind,
                                    const std::string& carrierKind) {
    auto [cargo, carrier] = CreateCarrierAndCargo(spawnedKind, carrierKind);
    SimulationWorld& world = entity_->World();
    // The reservation is made before the attachment. Cargo without this component is attached all
    // the same.
    if (auto* carriable = cargo->GetOrDefault<CarriableComponent>()) carriable->ReserveFor(*cargo, *carrier);
    CarryingComponent* carrying = carrier->GetOrDefault<CarryingComponent>();
    if (carrying == nullptr) {
        // Rules that name a carrier unable to carry: the spawn is dropped
        // rather than the world's tick, and said so.
        WriteLogLine("debug", fmt::format("The carrier '{}' of {} cannot carry '{}'; nothing is delivered.",
                                          carrierKind, entity_->ToString(), spawnedKind));
        // The frame-end task has not been queued yet, so destroying the pair here leaves nothing
        // behind to add a dead carrier.
        carrier->Destroy();
        cargo->Destroy();
        return;
    }
    carrying->Attach(*carrier, *cargo);

    // The map can be dereferenced because CreateCarrierAndCargo has already thrown if there was
    // none.
    const GridMap& map = *world.Map();
    carrier->AppendAction(std::make_shared<TargetAction>(*carrier, CommandTarget::Cell(map, deliveryCell, 0),
                                                         config_->DeliveryValue, carrying->DeliveryValue()));
    // The exit edge is drawn from the world's shared random source, so an extra or missing draw
    // here would shift the results of later users. A delivery abandoned above draws nothing.
    carrier->AppendAction(MoveWithinRangeAction::WithRange(
        *carrier, CommandTarget::Cell(map, map.ChooseRandomEdgeCell(world.SharedRandom()), 0), 0));
    carrier->AppendAction(std::make_shared<DisposeEntityAction>());
    // The captured shared pointer keeps the carrier alive after this method returns. Its state is
    // tested when the task runs, as it may have been disposed of or added to the world in the
    // meantime.
    world.AddFrameEndTask([carrier = carrier](SimulationWorld& w) {
        if (!carrier->Disposed() && !carrier->InWorld()) w.AddEntity(*carrier);
    });
}

const TypeInfo& CarrierDeliveredSpawn::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CarrierDeliveredSpawn>("CarrierDeliveredSpawn").Base<OneShotSpawner>();
    return info;
}

} // namespace Veltor::Common
