#pragma once

// Creates the carrier that brings a produced unit in: an entity of the named
// type at the given centre position, facing the given way, owned by the
// participant (none for no owner), and added to the world.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <memory>
#include <string>

namespace Veltor {
class ParticipantObject;
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

std::shared_ptr<SimEntity> CreateDeliveryCarrier(SimulationWorld& world, const std::string& name, Int3Position centre,
                                                 ParticipantObject* owner, TurnAngle facing);

} // namespace Veltor::Common
