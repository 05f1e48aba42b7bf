/*
 * Queues the work of one phase switch as child actions and leaves the waiting to them. OnFirstRun
 * may add a TurnAction and Tick then adds a TransitionStepAction, both chosen from the
 * transition's stage at that moment.
 */
#include "Veltor.Mods.Common/Toggles/ComponentAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Movement/Actions/TurnAction.h"
#include "Veltor.Mods.Common/Toggles/TransitionStepAction.h"
#include "Veltor.Mods.Common/Toggles/TwoPhaseTransition.h"

namespace Veltor::Common {

ComponentAction::ComponentAction(SimEntity& entity, TwoPhaseTransition& transition, bool skipTurn)
    : transition_(&transition), descriptorAllowsTurn_(entity.GetOrDefault<FacingMover>() != nullptr),
      skipTurn_(skipTurn) {}

const TypeInfo& ComponentAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ComponentAction>("ComponentAction").Base<EntityAction>().Interface<TargetLineSource>();
    return info;
}

void ComponentAction::OnFirstRun(SimEntity&) {
    if (transition_->CurrentStage() != TwoPhaseTransition::Idle) return;
    // Each of the three conditions can veto the turn; without a facing mover the switch goes ahead
    // unturned.
    if (transition_->TurnsFirst() && descriptorAllowsTurn_ && !skipTurn_)
        QueueChild(std::make_shared<TurnAction>(transition_->TurnFacing()));
}

bool ComponentAction::Tick(SimEntity&) {
    // Without skipTurn a step is queued at whatever stage the transition is in; with it, only at
    // Done. A canceled action adds no step.
    if (!IsCanceling() && (transition_->CurrentStage() == TwoPhaseTransition::Done || !skipTurn_))
        QueueChild(std::make_shared<TransitionStepAction>(*transition_));
    return true;
}

Generator<TargetLineNode> ComponentAction::TargetLineNodes(const SimEntity& entity) const {
    std::shared_ptr<const EntityAction> next = NextAction();
    // The last action in a chain has no line to pass on.
    if (next == nullptr) co_return;
    for (const TargetLineNode& line : TargetLineNodesOf(std::move(next), entity)) co_yield line;
}

} // namespace Veltor::Common
