#pragma once

// What the targeting helpers read of the AI that asks: the participant it
// plays for, its world and the target types it never attacks.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"

namespace Veltor {
class ParticipantObject;
class SimulationWorld;
}

namespace Veltor::Common {

struct AiTargetingContext {
    ParticipantObject* Player = nullptr;
    SimulationWorld* World = nullptr;
    TargetTypeSet IgnoredTargetTypes;
};

} // namespace Veltor::Common
