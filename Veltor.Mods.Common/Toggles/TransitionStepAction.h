#pragma once

// Begins or completes a two-phase transition once: it waits while one is
// running, then completes a finished one or begins an idle one, and ends
// when that has settled. It cannot be interrupted.

#include "Veltor.Game/Simulation/Entities/EntityAction.h"

namespace Veltor::Common {

class TwoPhaseTransition;

class TransitionStepAction final : public EntityAction {
public:
    // The transition belongs to the entity whose chain runs this action.
    explicit TransitionStepAction(TwoPhaseTransition& transition);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    bool Started() const noexcept { return started_; }

protected:
    bool Tick(SimEntity& entity) override;

private:
    TwoPhaseTransition* transition_;
    bool started_ = false;
};

} // namespace Veltor::Common
