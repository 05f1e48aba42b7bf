/*
 * Fills the state machine's three idle slots with factories that build a new state on each call,
 * so no two squads share one. Until this has run, MakeInitialState throws for the kinds that need
 * them.
 */
#include "Veltor.Mods.Common/AI/Squads/SquadStateRegistration.h"

#include "Veltor.Mods.Common/AI/Squads/AirSquadState.h"
#include "Veltor.Mods.Common/AI/Squads/GroundSquadState.h"
#include "Veltor.Mods.Common/AI/Squads/SquadStateMachine.h"

#include <memory>

namespace Veltor::Common {

void RegisterSquadStates() {
    using Idle = SquadStateMachine::IdleState;
    SquadStateMachine::SetIdleStateFactory(Idle::Ground, [] { return std::make_unique<GroundSquadIdleState>(); });
    SquadStateMachine::SetIdleStateFactory(Idle::Air, [] { return std::make_unique<AirSquadIdleState>(); });
    SquadStateMachine::SetIdleStateFactory(Idle::Guard, [] { return std::make_unique<GuardSquadIdleState>(); });
}

} // namespace Veltor::Common
