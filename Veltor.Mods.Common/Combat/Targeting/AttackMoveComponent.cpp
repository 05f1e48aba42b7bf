/*
 * Answers two named commands by sending the entity to a cell under an action built for scanning
 * and attacking. ReceiveCommand filters the command and settles the cell, and AttackMoveTo wraps
 * the cell in the action. The action is given MoveTo as a function, so the mover is chosen when
 * that function is called, not when the command arrives.
 */
#include "Veltor.Mods.Common/Combat/Targeting/AttackMoveComponent.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Movement/Actions/ScanAndAttackAction.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Orders/ExploredByOwner.h"

namespace Veltor::Common {

// Only the address is kept, so the configuration has to outlive the component.
AttackMoveComponent::AttackMoveComponent(const AttackMoveConfig& config)
    : ConditionalComponent(&config), config_(&config) {}

std::shared_ptr<EntityAction> AttackMoveComponent::MoveTo(SimEntity& entity, PackedCell cell) const {
    // A ground mover takes precedence and needs no map here; any other mover needs one to turn the
    // cell into a target. The result is null when neither way is open.
    if (GroundMover* ground = GroundMover::Of(entity))
        return ground->MoveTo(cell, GroundMover::MoveCommandRange / 1024, nullptr, true, config_->TargetLineColour);
    EntityMover* mover = entity.GetOrDefault<EntityMover>();
    const GridMap* map = entity.World().Map();
    if (mover == nullptr || map == nullptr) return nullptr;
    return mover->MoveToTarget(entity, CommandTarget::Cell(*map, cell, 0), std::nullopt, config_->TargetLineColour);
}

std::shared_ptr<EntityAction> AttackMoveComponent::AttackMoveTo(SimEntity& entity, PackedCell cell, bool storm) const {
    // The function holds a plain pointer, so the component has to live for as long as the action
    // may call it.
    const AttackMoveComponent* self = this;
    return std::make_shared<ScanAndAttackAction>(
        entity, [self, cell](SimEntity& e) { return self->MoveTo(e, cell); }, storm);
}

void AttackMoveComponent::ReceiveCommand(SimEntity& entity, const CommandRecord& command) {
    if (IsDisabled()) return;
    const std::string& name = command.Name();
    // The two accepted commands differ only in this flag, which is handed on to the action.
    const bool storm = name == CommandNames::MoveAndStorm;
    if (!storm && name != CommandNames::MoveAndEngage) return;
    const CommandTarget& target = command.Target();
    const GridMap* map = entity.World().Map();
    // The kind is tested before the target's position is used; a command that fails here is
    // dropped without an error.
    if (map == nullptr || target.Kind() == TargetKind::None || !target.IsValidFor(entity.Owner())) return;
    // Clamped before the exploration test, so a target beyond the map's edge is judged by the cell
    // the entity would really be sent to.
    const PackedCell cell = map->ClampCell(map->CellOfPosition(target.CenterPosition()));
    if (!config_->MoveIntoUnexplored && !IsExploredByOwner(&entity, cell)) return;
    entity.QueueAction(command.Queued(), AttackMoveTo(entity, cell, storm));
}

const TypeInfo& AttackMoveComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AttackMoveComponent>("AttackMoveComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<CommandReceiver>()
                                      .Interface<ScanOrderFlags>()
                                      .Interface<ScanMoveSubject>();
    return info;
}

} // namespace Veltor::Common
