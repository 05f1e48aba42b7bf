/*
 * Brings a finished unit into the world at the map edge, or at a preset cell, and sends it along
 * the producer's path. Produce takes the path from PathFor and the cell from SpawnCellFor, works
 * out position and facing, then queues a frame-end task that creates the unit, appends its moves
 * and announces it. The checks that can refuse an item run before the task is queued, so a true
 * result means the creation is already scheduled. The constructor fills the reachability index and
 * the preset cell that SpawnCellFor reads later.
 */
#include "Veltor.Mods.Common/Production/Delivery/EdgeSpawnProduction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SpawnCellValue.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Interfaces/Movement/PathConnectivityService.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMovementServices.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"
#include "Veltor.Mods.Common/Production/Delivery/RallyCellMove.h"
#include "Veltor.Mods.Common/Production/GatheringPoint.h"

#include <fmt/format.h>

#include <memory>

namespace Veltor::Common {

namespace {

// The grid check that also counts other units standing in the cell.
constexpr int32_t EdgeCheckLevel = 3;

const GridMap& EdgeSpawnProductionMapOf(const SimulationWorld& world) {
    const GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError("The producer's world has no map.");
    return *map;
}

} // namespace

// The component keeps a plain pointer to this config, so the config must outlive it.
std::unique_ptr<Object> EdgeSpawnProductionConfig::Create(EntityInitContext& context) const {
    return std::make_unique<EdgeSpawnProduction>(context, this, ProductionExitSpawner::GivenFaction(context));
}

const TypeInfo& EdgeSpawnProductionConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EdgeSpawnProductionConfig>("EdgeSpawnProductionConfig")
                                      .Base<ProductionExitSpawnerConfig>()
                                      .Creatable();
    return info;
}

EdgeSpawnProduction::EdgeSpawnProduction(EntityInitContext& context, const EdgeSpawnProductionConfig* config,
                                         std::optional<std::string> faction)
    : ProductionExitSpawner(config, std::move(faction)) {
    const SimEntity* worldEntity = context.World().WorldEntity();
    // A missing world entity or index is accepted here: the null pointer matters only once
    // SpawnCellFor handles a ground unit without a preset cell. The lookup is not repeated, so the
    // service must already be on the world entity when the producer is built.
    domainIndex_ = worldEntity != nullptr ? worldEntity->GetOrDefault<PathConnectivityService>() : nullptr;
    if (const SpawnCellValue* preset = context.GetOrDefault<SpawnCellValue>(config)) presetSpawnCell_ = preset->Value();
}

// The result has at least one cell, which lets Produce and its task call front() unchecked.
std::vector<PackedCell> EdgeSpawnProduction::PathFor(const SimEntity& producer) const {
    const GatheringPoint* rally = Rally();
    if (rally != nullptr && !rally->Path().empty()) return rally->Path();
    return {producer.Location()};
}

std::optional<PackedCell> EdgeSpawnProduction::SpawnCellFor(const SimEntity& producer, const EntityDescriptor& producee,
                                                            PackedCell firstPathCell) const {
    // A preset cell wins before the map or the movement services are looked up, and it is not
    // tested for entry or reachability.
    if (presetSpawnCell_.has_value()) return presetSpawnCell_;
    const SimulationWorld& world = producer.World();
    const GridMap& map = EdgeSpawnProductionMapOf(world);
    std::optional<PackedCell> cell;
    if (producee.HasConfig<AirMoverConfig>()) cell = map.NearestEdgeCell(producer.Location());
    // Runs after the flyer's case and overwrites its cell, so a type with both mover configs gets
    // the ground result, even when that is empty.
    if (const GroundMoverConfig* mover = producee.GetConfigOrDefault<GroundMoverConfig>()) {
        const SimEntity* worldEntity = world.WorldEntity();
        GroundMovementServices* services =
            worldEntity != nullptr ? worldEntity->GetOrDefault<GroundMovementServices>() : nullptr;
        if (services == nullptr) throw NullReferenceError("The world has no ground movement services.");
        const TerrainMovementRules* rules = services->RulesFor(mover->MovementClass);
        if (rules == nullptr)
            throw NullReferenceError(
                fmt::format("The world has no rules of the movement class '{}'.", mover->MovementClass));
        if (domainIndex_ == nullptr) throw NullReferenceError("The world has no reachability index.");
        const PathConnectivityService& index = *domainIndex_;
        // Both tests must hold for the same edge cell: one that is free but not connected to the
        // first path cell would leave the unit unable to follow its path.
        cell = map.NearestEdgeCellMatching(
            [&](PackedCell edge) {
                return mover->CanEnterCell(world, edge, 0, nullptr, EdgeCheckLevel) &&
                       index.AreCellsConnected(*rules, edge, firstPathCell);
            },
            producer.Location());
    }
    return cell;
}

bool EdgeSpawnProduction::Produce(SimEntity& producer, const EntityDescriptor& producee,
                                  const std::string& productionType, const TypeIndexedSet& creationValues, int32_t) {
    if (IsDisabled() || IsPaused()) return false;
    std::vector<PackedCell> path = PathFor(producer);
    const std::optional<PackedCell> spawnCell = SpawnCellFor(producer, producee, path.front());
    if (!spawnCell.has_value()) return false;

    const GridMap& map = EdgeSpawnProductionMapOf(producer.World());
    Int3Position position = map.CellCentre(*spawnCell);
    // Only the height changes: a cell centre at Z 100 and a CruiseHeight of 1000 start the flyer
    // at Z 1100 over the same cell.
    if (const AirMoverConfig* flight = producee.GetConfigOrDefault<AirMoverConfig>())
        position.Z += flight->CruiseHeight;
    const TurnAngle facing = map.FacingBetweenCells(*spawnCell, path.front(), DefaultFacing);

    // The task outlives this call, so it gets its own set instead of a reference to the caller's.
    // The value objects themselves are shared, not cloned, and the placement values added later
    // stay out of the caller's set.
    auto values = std::make_shared<TypeIndexedSet>();
    for (const std::shared_ptr<Object>& value : creationValues.Items()) values->Add(value);
    producer.World().AddFrameEndTask([self = producer.shared_from_this(), name = producee.Name(), values,
                                      path = std::move(path), cell = *spawnCell, position, facing,
                                      productionType](SimulationWorld& world) {
        values->Add(std::make_shared<LocationInit>(cell));
        values->Add(std::make_shared<CenterPositionInit>(position));
        values->Add(std::make_shared<FacingInit>(facing));
        std::shared_ptr<SimEntity> produced = world.CreateEntity(true, name, *values);
        if (HasRallyMover(*produced))
            for (PackedCell step : path)
                produced->AppendAction(RallyCellMove(*produced, step, RallyRangeCells, std::nullopt));
        // Listeners are given the first path cell, not the edge cell where the unit appeared.
        AnnounceProduced(world, *self, *produced, path.front(), productionType, *values);
    });
    return true;
}

const TypeInfo& EdgeSpawnProduction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<EdgeSpawnProduction>("EdgeSpawnProduction").Base<ProductionExitSpawner>();
    return info;
}

} // namespace Veltor::Common
