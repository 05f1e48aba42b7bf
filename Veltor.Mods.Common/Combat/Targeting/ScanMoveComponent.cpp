/*
 * Turns a scan-move command into a queued scan-and-attack action that wraps a plain move. A
 * command passes the name, target, map and exploration checks in turn, and the first one that
 * fails drops it without touching the entity's actions. The mover cached at creation then decides
 * both which cell is aimed at and which kind of move is built, so creation has to come before the
 * first command. The notification is answered separately and queues nothing.
 */
#include "Veltor.Mods.Common/Combat/Targeting/ScanMoveComponent.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/Actions/ScanAndAttackAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"
#include "Veltor.Mods.Common/Orders/ExploredByOwner.h"

namespace Veltor::Common {

namespace {

// The ring a ground mover searches for a cell it can stand in.
constexpr int32_t NearestCellMinRange = 1;
// Passed on only to a ground mover; other movers are sent to the commanded cell itself.
constexpr int32_t NearestCellMaxRange = 10;

bool IsScanMove(const std::string& name) {
    return name == ScanMoveComponent::ScanMoveCommandName || name == ScanMoveComponent::SecondScanMoveCommandName;
}

} // namespace

ScanMoveComponent::ScanMoveComponent(const ScanMoveComponentConfig& config) : config_(&config) {}

// Looked up once and kept as a raw pointer, so the mover must live as long as this component uses
// it. Without one, MoveTo returns null.
void ScanMoveComponent::Created(SimEntity& entity) { mover_ = entity.GetOrDefault<EntityMover>(); }

std::optional<std::string> ScanMoveComponent::CommandNotificationName(SimEntity& entity,
                                                                      const CommandRecord& command) const {
    const CommandTarget& target = command.Target();
    const GridMap* map = entity.World().Map();
    // The unclamped cell: a target off the map is never explored.
    if (!config_->AllowUnexploredTarget && target.Kind() != TargetKind::None && map != nullptr &&
        !IsExploredByOwner(&entity, map->CellOfPosition(target.CenterPosition())))
        return std::nullopt;
    // Commands of other names get no notification from here, whatever their target.
    if (!IsScanMove(command.Name())) return std::nullopt;
    return config_->CommandNotification;
}

void ScanMoveComponent::ResolveCommand(SimEntity& entity, const CommandRecord& command) {
    if (!IsScanMove(command.Name())) return;
    const CommandTarget& target = command.Target();
    // Validity is checked for the entity's owner before the target's position is read.
    if (!target.IsValidFor(entity.Owner())) return;
    const GridMap* map = entity.World().Map();
    if (map == nullptr) return;
    // Clamped first, so that the exploration check and the mover both work on a cell of the map.
    const PackedCell cell = map->ClampCell(map->CellOfPosition(target.CenterPosition()));
    if (!config_->AllowUnexploredTarget && !IsExploredByOwner(&entity, cell)) return;
    const PackedCell destination = NearestMoveableCell(entity, cell);
    const bool second = command.Name() == SecondScanMoveCommandName;
    const ScanMoveComponent* self = this;
    // The action calls back for its move, so the lambda holds this component by raw pointer and
    // must not outlive it. The destination is captured by value: it is settled now, and each call
    // aims at the same cell.
    auto scan = std::make_shared<ScanAndAttackAction>(
        entity, [self, destination](SimEntity& e) { return self->MoveTo(e, destination); }, second);
    entity.QueueAction(command.Queued(), scan);
    IssueCommandFollowUp(entity);
}

PackedCell ScanMoveComponent::NearestMoveableCell(SimEntity&, PackedCell cell) const {
    if (auto* ground = dynamic_cast<GroundMover*>(mover_))
        return ground->NearestMoveableCell(cell, NearestCellMinRange, NearestCellMaxRange);
    return cell;
}

// Ground and air movers have their own ways to move near a cell, so they are tried before the
// general one. A null mover fails both casts and reaches the null check below.
std::shared_ptr<EntityAction> ScanMoveComponent::MoveTo(SimEntity& entity, PackedCell destination) const {
    if (auto* ground = dynamic_cast<GroundMover*>(mover_))
        return ground->MoveTo(destination, MoveRangeCells, nullptr, false, config_->OrderLineColour);
    if (auto* air = dynamic_cast<AirMover*>(mover_))
        return air->MoveWithinRangeOfCell(entity, destination, MoveRangeCells, config_->OrderLineColour);
    const GridMap* map = entity.World().Map();
    if (mover_ == nullptr || map == nullptr) return nullptr;
    // The general mover takes lengths instead of cells: from zero up to 8 * 1024 = 8192 units
    // around the destination cell.
    return mover_->MoveWithinRange(entity, CommandTarget::Cell(*map, destination, 0), WorldLength::Zero,
                                   WorldLength(MoveRangeCells * 1024), std::nullopt, config_->OrderLineColour);
}

const std::string& ScanMoveComponent::CursorFor(bool modified, bool blocked) const {
    if (modified) return blocked ? config_->ModifiedScanMoveBlockedCursor : config_->ModifiedScanMoveCursor;
    return blocked ? config_->ScanMoveBlockedCursor : config_->ScanMoveCursor;
}

const TypeInfo& ScanMoveComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ScanMoveComponent>("ScanMoveComponent")
                                      .Interface<CreatedListener>()
                                      .Interface<CommandReceiver>()
                                      .Interface<ScanMoveSubject>();
    return info;
}

} // namespace Veltor::Common
