#pragma once

// Who a target belongs to and what kinds it counts as, as the targeting
// priorities weigh it: read from the entity or the remembered image.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"

#include <cstdint>
#include <optional>

namespace Veltor {
class CommandTarget;
class ParticipantObject;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

struct TargetIdentity {
    const ParticipantObject* Owner = nullptr;
    TargetTypeSet Kinds;
};

// None for a target that is neither an entity nor a frozen image.
std::optional<TargetIdentity> IdentifyTarget(const CommandTarget& target);

class AutoTargetComponent;

// Whether a fall of the targeting level from oldLevel to newLevel leaves the
// target one that no priority of the targeting accepts any more. A rise, a
// forced target and a target that IdentifyTarget cannot weigh never do.
bool LevelFallRejects(const SimEntity& entity, const AutoTargetComponent& targeting, const CommandTarget& target,
                      bool forced, int32_t oldLevel, int32_t newLevel);

} // namespace Veltor::Common
