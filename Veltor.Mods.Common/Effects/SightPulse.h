#pragma once

// What the sight-pulse components place: a timed reveal at an entity's
// centre for a participant, from an end-of-frame task.

#include "Veltor.Game/Simulation/Visibility/CellVisibility.h"

#include <cstdint>
#include <memory>

namespace Veltor {
class ParticipantObject;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

struct SightPulse {
    int32_t Radius = 0;
    VisionSourceKind Kind = VisionSourceKind::Vision;
    int32_t ValidRelations = 0;
    int32_t Duration = 0;
};

// Queues, on the entity's world, the task that adds a timed reveal at the
// entity's centre as it stands when the task runs, for the participant
// and those related to it within the pulse's relations. The entity is
// held weakly: once its removal has run the task does nothing.
void QueueSightPulse(SimEntity& entity, ParticipantObject& participant, const SightPulse& pulse);

} // namespace Veltor::Common
