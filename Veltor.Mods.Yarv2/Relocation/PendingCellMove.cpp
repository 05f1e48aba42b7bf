/*
 * Holds one pending jump target and keeps trying it until the cell lets the entity in. A command
 * arrives through OnCommand, SetTarget stores the target with its cell, and Tick counts down
 * between calls to TryMove, which queues the actions and clears the state. The cell, target and
 * countdown are reset together by Clear, and a set cell is what marks a jump as pending.
 */
#include "Veltor.Mods.Yarv2/Relocation/PendingCellMove.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Toggles/TargetedComponentAction.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerCellPlacement.h"
#include "Veltor.Mods.Yarv2/Relocation/JumpCellRule.h"
#include "Veltor.Mods.Yarv2/Relocation/JumpToCellAction.h"

namespace Veltor::Yarv2 {

void PendingCellMove::SetTarget(SimEntity& entity, const CommandTarget& target) {
    const GridMap* map = entity.World().Map();
    if (map == nullptr || target.Kind() == TargetKind::None) return;
    const PackedCell cell = map->CellOfPosition(target.CenterPosition());
    // Only a different cell, or none pending, resets the wait, so repeating an order on the same
    // cell cannot bring the next try forward. The target is replaced in either case, so the final
    // walk goes to the newest point.
    if (!cell_.has_value() || *cell_ != cell) countdown_ = 0;
    target_ = target;
    cell_ = cell;
}

void PendingCellMove::Tick(SimEntity& entity) {
    if (!cell_.has_value()) return;
    if (countdown_ < 1) {
        // Set before the try, because a successful try clears the countdown and setting it
        // afterwards would leave a stale wait behind. With RetryTicks at 2, a failed try is
        // followed by ticks taking it to 1 and 0, and the third tick tries again.
        countdown_ = config_->RetryTicks;
        TryMove(entity);
    } else {
        countdown_ -= 1;
    }
}

void PendingCellMove::TryMove(SimEntity& entity) {
    if (!cell_.has_value()) return;
    const PackedCell cell = *cell_;
    // Already on the cell: the wait ends without a jump or any queued action.
    if (entity.Location() == cell) {
        Clear();
        return;
    }
    const std::optional<Common::PassengerCellPlacement> placement = Common::PassengerCellPlacement::Of(entity);
    // Returning without Clear keeps the cell and countdown, so a blocked cell is tried again
    // later.
    if (!placement || !placement->CanEnterCell(cell, Common::PassengerCellPlacement::AnySubCell, nullptr, 3)) return;
    const GridMap* map = entity.World().Map();
    const Int3Position arrival = map != nullptr ? map->CellCentre(cell) : entity.CenterPosition();
    // The arrival point is the centre of the cell, while the goal is the exact point ordered; the
    // second action below covers the distance between them.
    const Int3Position goal = target_.Kind() != TargetKind::None ? target_.CenterPosition() : arrival;
    // The order matters: the unqueued jump replaces the current activity, and the walk is then
    // queued behind it. Swapped, the jump would displace the walk.
    entity.QueueAction(false, std::make_shared<JumpToCellAction>(cell, *config_));
    entity.QueueAction(true, std::make_shared<Common::TargetedComponentAction>(entity, arrival, goal, 0));
    // With the target forgotten, later ticks do not queue the same jump again over the actions
    // just added.
    Clear();
}

void PendingCellMove::Clear() noexcept {
    countdown_ = 0;
    cell_.reset();
    target_ = CommandTarget::None;
}

Generator<std::shared_ptr<Common::CommandTargetRule>> PendingCellMove::GetTargetRules(const SimEntity&) {
    std::shared_ptr<Common::CommandTargetRule> rule = std::make_shared<JumpCellRule>();
    co_yield rule;
}

std::optional<CommandRecord> PendingCellMove::IssueCommand(SimEntity& entity, const Common::CommandTargetRule& rule,
                                                           const CommandTarget& target, bool queued) {
    // Rules belonging to other commands get no record from this component.
    if (rule.CommandName() != PendingCellMoveConfig::JumpCommand) return std::nullopt;
    return CommandRecord::CreateWithTarget(std::string(PendingCellMoveConfig::JumpCommand), entity.shared_from_this(),
                                           target, queued);
}

void PendingCellMove::OnCommand(SimEntity& entity, const CommandRecord& command) {
    if (command.Name() == PendingCellMoveConfig::JumpCommand)
        SetTarget(entity, command.Target());
    else if (command.Name() == Common::AttackComponent::StopCommand)
        Clear();
}

int32_t PendingCellMove::PendingSyncValue() const noexcept {
    const int32_t cell = cell_.has_value() ? cell_->Bits() : -1;
    // With nothing pending the value is -1 * 31 + 0 = -31. Cell bits of 10 with a countdown of 3
    // give 313, so a difference in the wait alone also changes the value.
    return cell * 31 + countdown_;
}

const TypeInfo& PendingCellMove::StaticType() {
    using C = PendingCellMove;
    static const TypeInfo& info = TypeInfo::Describe<C>("PendingCellMove")
                                      .Interface<Common::CommandIssuer>()
                                      .Interface<CommandReceiver>()
                                      .Interface<TickingComponent>()
                                      .Interface<RemovedFromWorldListener>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<SyncedComponent>()
                                      .Property("PendingSyncValue", &C::PendingSyncValue)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
