/*
 * Works through a list of cells, spending ammunition and creating an entity on each. Each Tick
 * takes one step: call off a cancelled placement, finish one whose wait is over, let the retry
 * helper act, work the current cell, or travel to the next cell QueryCell accepts. Moves, waits
 * and resupply are queued as child actions, and arrived_ carries the state across the wait before
 * a placement. The new entity is created by a frame-end task that asks QueryCell again. With no
 * qualifying cell left, or no host to resupply at, the action ends.
 */
#include "Veltor.Mods.Common/Commands/CellSetAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Commands/CellPlacementListener.h"
#include "Veltor.Mods.Common/Commands/CellTargetCommand.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"
#include "Veltor.Mods.Common/HostServices/ReloadAtHostConfig.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/Docking/ResupplyAtHostAction.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundTargetAction.h"

#include <algorithm>

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// How close the entity comes to its resupply host before the service starts.
constexpr int32_t HostRange = 512;

// Throwing here keeps an action without a command from being built, so the rest of the class uses
// command_ without a null check.
CellTargetCommand& RequireCommand(SimEntity& entity) {
    CellTargetCommand* command = entity.GetOrDefault<CellTargetCommand>();
    if (command == nullptr)
        throw NullReferenceError(fmt::format("{} has no cell-target command to work cells for.", entity.ToString()));
    return *command;
}

// The colour of the line to the resupply host: the mover's own target line.
ArgbColor ResupplyLineOf(const SimEntity& entity, const CellTargetCommand& command) {
    if (const EntityDescriptor* descriptor = entity.Descriptor()) {
        if (const auto* ground = descriptor->GetConfigOrDefault<GroundMoverConfig>()) return ground->TargetLineColour;
        if (const auto* air = descriptor->GetConfigOrDefault<AirMoverConfig>()) return air->TargetLineColour;
    }
    return ArgbColor(static_cast<uint32_t>(command.Config().LineColor));
}

const ReloadAtHostConfig* ResupplyInfoOf(const SimEntity& entity) {
    const EntityDescriptor* descriptor = entity.Descriptor();
    return descriptor != nullptr ? descriptor->GetConfigOrDefault<ReloadAtHostConfig>() : nullptr;
}

// A host of one of the kinds the entity reloads at, in the world, alive and
// held by the entity's owner or an ally.
bool IsResupplyHost(const SimEntity& entity, const ReloadAtHostConfig& info, const SimEntity& candidate) {
    // An entity without an owner has no hosts at all. Hosts is matched by descriptor name, so a
    // candidate without a descriptor is refused.
    if (&candidate == &entity || !candidate.InWorld() || candidate.IsDead()) return false;
    const EntityDescriptor* descriptor = candidate.Descriptor();
    if (descriptor == nullptr || !info.Hosts.contains(descriptor->Name())) return false;
    return entity.Owner() != nullptr && entity.Owner()->IsAlliedWith(candidate.Owner());
}

} // namespace

// Members are initialised in declaration order, so command_ is already set when ResupplyLineOf
// reads it. The pools are gathered once here; ConfiguredPool does not see one added later.
CellSetAction::CellSetAction(SimEntity& entity, std::optional<std::vector<PackedCell>> cells)
    : command_(&RequireCommand(entity)), move_(entity.GetOrDefault<EntityMover>()),
      resupplyLine_(ResupplyLineOf(entity, *command_)), resupplyInfo_(ResupplyInfoOf(entity)),
      retryHelper_(entity.World(), GroundMover::Of(entity)), cells_(std::move(cells)) {
    for (AmmoPool& pool : entity.All<AmmoPool>()) pools_.push_back(&pool);
    retryHelper_.SetRetryAfterGivingUp(true);
    retryHelper_.SetDelayRange(20, 31);
}

const TypeInfo& CellSetAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CellSetAction>("CellSetAction").Base<EntityAction>().Interface<TargetLineSource>();
    return info;
}

// The cell is not taken in the constructor because a queued action may start after the entity has
// moved. An empty set still counts as a set and leads to no work.
void CellSetAction::OnFirstRun(SimEntity& entity) {
    if (!cells_.has_value()) cells_ = std::vector<PackedCell>{entity.Location()};
}

AmmoPool* CellSetAction::ConfiguredPool() const {
    const std::string& name = command_->Config().PoolName;
    for (AmmoPool* pool : pools_)
        if (pool->Config().PoolName == name) return pool;
    return nullptr;
}

bool CellSetAction::PoolEmpty() const {
    const AmmoPool* pool = ConfiguredPool();
    return pool != nullptr && pool->RoundsLeft() < 1;
}

bool CellSetAction::QueryCell(const SimEntity& entity, PackedCell cell) {
    const CellTargetCommand* command = entity.GetOrDefault<CellTargetCommand>();
    if (command == nullptr || !command->CanTargetCell(entity, cell)) return false;
    const CellIndexService* index = entity.World().CellIndex();
    if (index == nullptr) return true;
    const std::string& placed = command->Config().PlacedType;
    // A dead entity of the placed type does not block the cell, and neither does a living one of
    // another type.
    for (const SimEntity* occupant : index->EntitiesAt(cell)) {
        const EntityDescriptor* descriptor = occupant->Descriptor();
        if (descriptor != nullptr && descriptor->Name() == placed && !occupant->IsDead()) return false;
    }
    return true;
}

std::optional<PackedCell> CellSetAction::FindFirstMatch(const SimEntity& entity) const {
    if (!cells_.has_value()) return std::nullopt;
    for (PackedCell cell : *cells_)
        if (QueryCell(entity, cell)) return cell;
    return std::nullopt;
}

void CellSetAction::ForEachCell(const CellSetAction& action, const SimEntity& entity, const CellOperation& operation) {
    if (!action.cells_.has_value()) return;
    const GroundMover* mover = GroundMover::Of(entity);
    for (PackedCell cell : *action.cells_) operation(entity, action, mover, cell);
}

// Only checks the pool; Place takes the uses later. If a placement costs 3 uses and the pool holds
// 2, the answer is false and no listener is told.
bool CellSetAction::CanPlace(SimEntity& entity) {
    const AmmoPool* pool = ConfiguredPool();
    if (pool == nullptr || pool->RoundsLeft() < command_->Config().UsesPerPlacement) return false;
    const PackedCell cell = entity.Location();
    for (CellPlacementListener& listener : entity.All<CellPlacementListener>())
        listener.PlacementStarting(entity, cell);
    return true;
}

bool CellSetAction::Place(SimEntity& entity) {
    AmmoPool* pool = ConfiguredPool();
    if (pool == nullptr || !pool->TakeAmmo(entity, command_->Config().UsesPerPlacement)) return false;
    const PackedCell cell = entity.Location();
    // Removes every entry equal to the cell: a set of A, B, A worked at A is left with B.
    if (cells_.has_value()) std::erase(*cells_, cell);
    // The task holds the entity and a copy of the cell, not this action, so it still works if the
    // action has ended or the entity has moved by then. A true answer from QueryCell also proves
    // that the command exists, which is why it is used below without a check.
    entity.World().AddFrameEndTask([self = entity.shared_from_this(), cell](SimulationWorld& world) {
        if (self->Disposed() || !QueryCell(*self, cell)) return;
        const CellTargetCommand* command = self->GetOrDefault<CellTargetCommand>();
        TypeIndexedSet values;
        values.Add(std::make_shared<LocationInit>(cell));
        if (self->Owner() != nullptr) values.Add(std::make_shared<OwnerInit>(*self->Owner()));
        const std::shared_ptr<SimEntity> placed = world.CreateEntityInWorld(command->Config().PlacedType, values);
        for (CellPlacementListener& listener : self->All<CellPlacementListener>()) listener.Placed(*self, *placed);
    });
    return true;
}

// Returns false even after the last cell and leaves the ending to Tick, which finishes when
// FindFirstMatch comes back empty. A refused placement queues no wait.
bool CellSetAction::PlaceAndWait(SimEntity& entity) {
    const int32_t wait = command_->Config().PostPlacementWait;
    if (Place(entity) && wait >= 1) QueueChild(std::make_shared<WaitTicksAction>(wait, true));
    return false;
}

// A ground mover can be told to ignore one entity; any other mover heads for the cell's centre,
// and ignored has no effect. Without a mover no child is queued.
void CellSetAction::MoveToCell(SimEntity& entity, PackedCell cell, const SimEntity* ignored) {
    std::shared_ptr<EntityAction> move;
    if (GroundMover* ground = GroundMover::Of(entity))
        move = ground->MoveTo(cell, 0, ignored, false, std::nullopt);
    else if (move_ != nullptr)
        move = move_->MoveToTarget(entity, CommandTarget::Position(entity.World().Map()->CellCentre(cell)),
                                   std::nullopt, std::nullopt);
    if (move != nullptr) QueueChild(std::move(move));
}

// Returns true, which ends the action, when there is no host to go to. Tick calls this only with
// resupplyInfo_ set, since it is used here without a check.
bool CellSetAction::QueueResupply(SimEntity& entity) {
    std::vector<SimEntity*> candidates;
    for (const auto& [id, candidate] : entity.World().EntitiesById())
        if (IsResupplyHost(entity, *resupplyInfo_, *candidate)) candidates.push_back(candidate.get());
    SimEntity* host = QueryEntitiesDefault(std::move(candidates), entity);
    if (host == nullptr) return true;
    host_ = host->weak_from_this();
    retryHelper_.Arm();
    if (GroundMover::Of(entity) != nullptr)
        QueueChild(std::make_shared<GroundTargetAction>(entity, CommandTarget::Entity(host->shared_from_this()),
                                                        std::nullopt, std::nullopt));
    // The host is passed as the entity to ignore because its own centre lies in the destination
    // cell.
    MoveToCell(entity, entity.World().Map()->CellOfPosition(host->CenterPosition()), host);
    QueueChild(std::make_shared<ResupplyAtHostAction>(entity, *host, HostRange, false));
    resupplyQueued_ = true;
    return false;
}

bool CellSetAction::Tick(SimEntity& entity) {
    resupplyQueued_ = false;
    // While arrived_ is set, the listeners have been told of a placement that has not happened
    // yet, so cancelling must call it off for them.
    if (IsCanceling()) {
        if (arrived_) {
            const PackedCell cell = entity.Location();
            for (CellPlacementListener& listener : entity.All<CellPlacementListener>())
                listener.PlacementStopped(entity, cell);
        }
        return true;
    }
    // The flag is cleared first so that one wait leads to one placement.
    if (arrived_) {
        arrived_ = false;
        return PlaceAndWait(entity);
    }

    const auto [handled, done] = retryHelper_.Step(false);
    if (handled) return done;

    const PackedCell here = entity.Location();
    // Standing on any qualifying cell of the set is enough. With A, B, C all open and the entity
    // on C, C is worked before the entity travels to A.
    const bool listed = !cells_.has_value() || std::find(cells_->begin(), cells_->end(), here) != cells_->end();
    if (listed && QueryCell(entity, here)) {
        if (resupplyInfo_ != nullptr && PoolEmpty()) return QueueResupply(entity);
        if (!CanPlace(entity)) return false;
        const int32_t wait = command_->Config().PrePlacementWait;
        if (wait == 0) return PlaceAndWait(entity);
        arrived_ = true;
        QueueChild(std::make_shared<WaitTicksAction>(wait, true));
        return false;
    }

    const std::optional<PackedCell> next = FindFirstMatch(entity);
    if (!next.has_value()) return true;
    retryHelper_.Arm();
    MoveToCell(entity, *next, nullptr);
    return false;
}

Generator<TargetLineNode> CellSetAction::TargetLineNodes(const SimEntity& entity) const {
    if (resupplyQueued_)
        if (std::shared_ptr<SimEntity> host = host_.lock()) {
            TargetLineNode node{CommandTarget::Entity(host), resupplyLine_, nullptr};
            co_yield node;
        }
    if (!cells_.has_value() || cells_->empty()) co_return;
    const GridMap& map = *entity.World().Map();
    const ArgbColor colour(static_cast<uint32_t>(command_->Config().LineColor));
    if (const std::optional<PackedCell> next = FindFirstMatch(entity)) {
        TargetLineNode node{CommandTarget::Cell(map, *next, 0), colour, nullptr};
        co_yield node;
    }
    // The node above already covers a single cell. With three cells, one of them qualifying, the
    // result is 1 node for the next cell and then 3 with the overlay sprite, so the next cell
    // appears twice.
    if (cells_->size() < 2) co_return;
    for (PackedCell cell : *cells_) {
        TargetLineNode node{CommandTarget::Cell(map, cell, 0), colour, command_->OverlaySprite()};
        co_yield node;
    }
}

} // namespace Veltor::Common
