/*
 * Releases a finished item through one of the producer's exits, or without a place when it needs
 * none. Produce checks the component's state, SelectExit finds an exit through the virtual
 * ChooseExit with CanUseExit as the test, and DoSpawn gathers the creation values and queues the
 * frame-end task. That task creates the entity, appends its moves and calls AnnounceProduced.
 * OnCreated must have run first, since it sets the faction and the rally component that exit
 * choice and path depend on.
 */
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawner.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/Production/Delivery/RallyCellMove.h"
#include "Veltor.Mods.Common/Production/GatheringPoint.h"
#include "Veltor.Mods.Common/Production/ProductionListeners.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Veltor::Common {

namespace {

// The grid check that also counts other units standing in the cell.
constexpr int32_t ExitCheckLevel = 3;

// The ground config is asked first, so a type with both mover configs takes its ground facing.
TurnAngle InitialFacingOf(const EntityDescriptor& descriptor) {
    if (const auto* ground = descriptor.GetConfigOrDefault<GroundMoverConfig>()) return ground->InitialFacing;
    if (const auto* air = descriptor.GetConfigOrDefault<AirMoverConfig>()) return air->InitialFacing;
    return ProductionExitSpawner::DefaultFacing;
}

bool HostHoldsBack(const SimEntity& producer) {
    for (const HostFreeSource& source : producer.All<HostFreeSource>())
        if (source.IsHostFree(producer)) return true;
    return false;
}

} // namespace

// The match is exact, including case, and an empty ProducedTypes list matches nothing.
bool ProductionExitSpawnerConfig::ProducesFor(std::string_view productionType) const {
    return std::find(ProducedTypes.begin(), ProducedTypes.end(), productionType) != ProducedTypes.end();
}

std::unique_ptr<Object> ProductionExitSpawnerConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ProductionExitSpawner>(this, ProductionExitSpawner::GivenFaction(context));
}

const TypeInfo& ProductionExitSpawnerConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProductionExitSpawnerConfig>("ProductionExitSpawnerConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Field("ProducedTypes", &ProductionExitSpawnerConfig::ProducedTypes)
                                      .Field("FactionFollowsOwner", &ProductionExitSpawnerConfig::FactionFollowsOwner)
                                      .Creatable();
    return info;
}

// An absent value and an empty one differ: an empty faction name still counts as given, and
// OnCreated then uses it instead of the owner's.
std::optional<std::string> ProductionExitSpawner::GivenFaction(const EntityInitContext& context) {
    const FactionInit* faction = context.Inits().Get<FactionInit>();
    return faction != nullptr ? std::optional<std::string>(faction->Value()) : std::nullopt;
}

ProductionExitSpawner::ProductionExitSpawner(const ProductionExitSpawnerConfig* config,
                                             std::optional<std::string> faction)
    : TwoConditionComponent(config), config_(config), givenFaction_(std::move(faction)) {}

// Sets the faction and the rally component before the base class runs its own creation step, so
// both are in place by then. With neither a given faction nor an owner, the faction is an empty
// string.
void ProductionExitSpawner::OnCreated(SimEntity& entity) {
    const ParticipantObject* owner = entity.Owner();
    faction_ = givenFaction_.has_value() ? *givenFaction_ : owner != nullptr ? owner->FactionName() : std::string();
    rally_ = entity.GetOrDefault<GatheringPoint>();
    TwoConditionComponent::OnCreated(entity);
}

// With FactionFollowsOwner set, a change of owner replaces even a faction given at creation;
// otherwise the faction from OnCreated stays. Losing the owner altogether empties it.
void ProductionExitSpawner::OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject* newOwner) {
    if (config_->FactionFollowsOwner) faction_ = newOwner != nullptr ? newOwner->FactionName() : std::string();
}

bool ProductionExitSpawner::IsPositionable(const EntityDescriptor& descriptor) {
    return descriptor.HasConfig<MoverConfig>();
}

bool ProductionExitSpawner::Produce(SimEntity& producer, const EntityDescriptor& producee,
                                    const std::string& productionType, const TypeIndexedSet& creationValues, int32_t) {
    if (IsDisabled() || IsPaused() || HostHoldsBack(producer)) return false;
    ExitPoint* exit = SelectExit(producer, producee, productionType);
    // A missing exit is a refusal only when there is a place to work out. A producer without a
    // position, or an item without a mover config, goes on to DoSpawn with a null exit.
    if (exit == nullptr && producer.Position() != nullptr && IsPositionable(producee)) return false;
    DoSpawn(producer, producee, exit, productionType, creationValues);
    return true;
}

ExitPoint* ProductionExitSpawner::SelectExit(SimEntity& producer, const EntityDescriptor& producee,
                                             const std::string& productionType) {
    return ChooseExit(producer, producee, productionType,
                      [&](const ExitPoint& exit) { return CanUseExit(producer, producee, exit); });
}

ExitPoint* ProductionExitSpawner::ChooseExit(SimEntity& producer, const EntityDescriptor&,
                                             const std::string& productionType, const ExitPoint::Predicate& accept) {
    // With a rally path the choice goes by distance to its first cell; without one, the first
    // acceptable exit in the order of ExitsOf wins, so that order acts as a priority. An empty
    // predicate accepts any exit in the loop below.
    if (rally_ != nullptr && !rally_->Path().empty()) {
        const GridMap* map = producer.World().Map();
        if (map == nullptr) throw NullReferenceError("The producer's world has no map.");
        return ExitPoint::NearestExit(producer, map->CellCentre(rally_->Path().front()), productionType, accept);
    }
    for (ExitPoint* exit : ExitPoint::ExitsOf(producer, productionType))
        if (!accept || accept(*exit)) return exit;
    return nullptr;
}

// Only ground movers are tested; anything else may use an exit even when its cell is occupied.
// ExitCell is an offset from the producer's location: a producer at (10, 10) with an offset of (1,
// 2) has cell (11, 12) checked.
bool ProductionExitSpawner::CanUseExit(const SimEntity& producer, const EntityDescriptor& producee,
                                       const ExitPoint& exit) const {
    const GroundMoverConfig* mover = producee.GetConfigOrDefault<GroundMoverConfig>();
    if (mover == nullptr) return true;
    return mover->CanEnterCell(producer.World(), producer.Location() + exit.Info().ExitCell, 0, &producer,
                               ExitCheckLevel);
}

// Takes a null exit as well: the entity is then created from the caller's values alone, with no
// location, facing or path added, and listeners are told a default cell.
void ProductionExitSpawner::DoSpawn(SimEntity& producer, const EntityDescriptor& producee, ExitPoint* exit,
                                    const std::string& productionType, const TypeIndexedSet& creationValues) {
    auto values = std::make_shared<TypeIndexedSet>();
    for (const std::shared_ptr<Object>& value : creationValues.Items()) values->Add(value);

    PackedCell exitCell{};
    std::vector<PackedCell> path;
    if (exit != nullptr && producer.Position() != nullptr && IsPositionable(producee)) {
        const ExitPointConfig& info = exit->Info();
        const GridMap* map = producer.World().Map();
        if (map == nullptr) throw NullReferenceError("The producer's world has no map.");
        exitCell = producer.Location() + info.ExitCell;
        const Int3Position spawn = producer.CenterPosition() + info.SpawnOffset;
        // The exit's own facing comes first, then the direction from the spawn point to the exit
        // cell's centre. When the two points coincide horizontally there is no direction to take a
        // yaw from, so the item's type decides.
        const Int3Offset towards = map->CellCentre(exitCell) - spawn;
        TurnAngle facing;
        if (info.Facing.has_value())
            facing = *info.Facing;
        else if (towards.HorizontalLengthSquared() != 0)
            facing = towards.Yaw();
        else
            facing = InitialFacingOf(producee);
        if (rally_ != nullptr && !rally_->Path().empty())
            path = rally_->Path();
        else
            path.push_back(exitCell);
        // Added after the caller's values and before the task is queued, so the new entity can
        // read its place and path while it is being created.
        values->Add(std::make_shared<LocationInit>(exitCell));
        values->Add(std::make_shared<CenterPositionInit>(spawn));
        values->Add(std::make_shared<FacingInit>(facing));
        values->Add(std::make_shared<ExitValueInit>(info.ExitValue));
        values->Add(std::make_shared<SpawnPathValue>(path));
    }

    // Holding the producer by shared pointer keeps the object valid until the task runs, though it
    // may have died by then; AnnounceProduced checks for that.
    producer.World().AddFrameEndTask([self = producer.shared_from_this(), name = producee.Name(), values, exitCell,
                                      path = std::move(path), productionType](SimulationWorld& world) {
        std::shared_ptr<SimEntity> produced = world.CreateEntity(true, name, *values);
        // The new unit drives off along its path; one left standing on the
        // exit cell would block every later unit of this producer.
        if (HasRallyMover(*produced)) {
            // With the producer's centre at (10, 10), an exit at (10, 12) and the path (10, 12),
            // (15, 12), the first step becomes (10, 13) with range 0 and the second stays (15, 12)
            // with range 1.
            const PackedCell beyond = CellBeyondExit(world, *self, exitCell);
            for (PackedCell step : path) {
                const PackedCell cell = step == exitCell ? beyond : step;
                produced->AppendAction(RallyCellMove(*produced, cell, RallyRangeFrom(exitCell, cell), std::nullopt));
            }
        }
        // The moves are already queued here, so an action that a listener appends comes after
        // them.
        AnnounceProduced(world, *self, *produced, exitCell, productionType, *values);
    });
}

void ProductionExitSpawner::AnnounceProduced(SimulationWorld& world, SimEntity& producer, SimEntity& produced,
                                             PackedCell cell, const std::string& productionType,
                                             const TypeIndexedSet& creationValues) {
    // A producer that died before the end of the frame hears nothing, but the world's other
    // listeners are still told and receive it as an argument.
    if (!producer.IsDead())
        for (OwnProductionListener& listener : producer.All<OwnProductionListener>())
            listener.Produced(producer, produced, cell);
    for (const auto& [entity, listener] : world.Components().All<OtherProductionListener>())
        listener->ProducedBy(*entity, producer, produced, productionType, creationValues);
}

// Each axis moves by at most one cell, by the sign of its distance from the centre: centre (10,
// 10) and exit (12, 9) give (13, 8). An exit on the centre cell itself gives that same cell back.
PackedCell ProductionExitSpawner::CellBeyondExit(const SimulationWorld& world, const SimEntity& producer,
                                                 PackedCell exitCell) {
    const GridMap* map = world.Map();
    if (map == nullptr || producer.Position() == nullptr) return exitCell;
    const PackedCell centre = map->CellOfPosition(producer.CenterPosition());
    const auto away = [](int32_t from, int32_t to) { return to > from ? 1 : to < from ? -1 : 0; };
    const PackedCell beyond(exitCell.X() + away(centre.X(), exitCell.X()),
                            exitCell.Y() + away(centre.Y(), exitCell.Y()));
    return map->Contains(beyond) ? beyond : exitCell;
}

// The distance is the larger of the two axis differences, so a diagonal neighbour counts as one
// cell away. Distances 0, 1, 2 and 5 give ranges 0, 0, 1 and 1; the lower clamp keeps distance 0
// from yielding -1.
int32_t ProductionExitSpawner::RallyRangeFrom(PackedCell exitCell, PackedCell step) noexcept {
    const int32_t dx = step.X() - exitCell.X();
    const int32_t dy = step.Y() - exitCell.Y();
    const int32_t apart = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
    return std::clamp(apart - 1, 0, RallyRangeCells);
}

// A paused spawner still counts here, although its Produce would refuse, so true does not promise
// that an item can be released now.
bool ProductionExitSpawner::HasEnabledProducerFor(const SimEntity& entity, std::string_view productionType) {
    for (const ProductionExitSpawner& spawner : entity.All<ProductionExitSpawner>())
        if (!spawner.IsDisabled() && spawner.SpawnerConfig().ProducesFor(productionType)) return true;
    return false;
}

// Not marked Creatable, unlike the config's description: the component needs its config to be
// constructed, so it is made through the config's Create.
const TypeInfo& ProductionExitSpawner::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProductionExitSpawner>("ProductionExitSpawner")
                                      .Base<TwoConditionComponent>()
                                      .Interface<OwnerChangedListener>();
    return info;
}

} // namespace Veltor::Common
