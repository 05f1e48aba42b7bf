#pragma once

// The marker entity the support abilities leave at their target: made in
// the world on the cell for the owner, it waits its duration and then takes
// itself out of the world (a wait, then a removal, both interruptible with
// their children first).

#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {
class ParticipantObject;
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Tesk {

// The owner may be null (no owner value is given then).
std::shared_ptr<SimEntity> PlaceLingeringMarker(SimulationWorld& world, const std::string& descriptor, PackedCell cell,
                                                ParticipantObject* owner, int32_t duration);

} // namespace Veltor::Tesk
