#pragma once

// Registers the idle states that squads of each kind start in (ground, air
// and guard) with the squads' state machine. Called once at start-up by the
// module's type registration.

namespace Veltor::Common {

void RegisterSquadStates();

} // namespace Veltor::Common
