#pragma once

// Drives an entity's two-phase transition through one of its phases: an
// idle transition whose settings ask for it first turns the entity, then a
// TransitionStepAction begins or completes it. With skipTurn the action
// only completes a transition that is done already. Its target lines are
// those of the action queued after it.

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

namespace Veltor::Common {

class TwoPhaseTransition;

class ComponentAction final : public EntityAction, public TargetLineSource {
public:
    // The transition is one of the entity's components. The entity may turn
    // when it has a facing mover.
    ComponentAction(SimEntity& entity, TwoPhaseTransition& transition, bool skipTurn);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // The lines of the first unfinished action after this one; none at the
    // end of the chain.
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    TwoPhaseTransition* transition_;
    bool descriptorAllowsTurn_;
    bool skipTurn_;
};

} // namespace Veltor::Common
