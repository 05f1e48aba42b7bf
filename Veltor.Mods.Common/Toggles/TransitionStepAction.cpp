/*
 * Takes a transition through one step, using started_ to tell the wait before the step from the
 * wait after it.
 */
#include "Veltor.Mods.Common/Toggles/TransitionStepAction.h"

#include "Veltor.Mods.Common/Toggles/TwoPhaseTransition.h"

namespace Veltor::Common {

TransitionStepAction::TransitionStepAction(TwoPhaseTransition& transition) : transition_(&transition) {
    SetInterruptible(false);
}

const TypeInfo& TransitionStepAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TransitionStepAction>("TransitionStepAction").Base<EntityAction>();
    return info;
}

bool TransitionStepAction::Tick(SimEntity&) {
    const TwoPhaseTransition::Stage stage = transition_->CurrentStage();
    if (stage == TwoPhaseTransition::Running || stage == TwoPhaseTransition::RunningBack) return false;
    if (started_) return true;
    // The running stages returned above, so this is Done.
    if (stage != TwoPhaseTransition::Idle)
        transition_->Complete(false);
    else
        transition_->Begin(false);
    started_ = true;
    // Even a step that settles at once ends the action only in a later Tick.
    return false;
}

} // namespace Veltor::Common
