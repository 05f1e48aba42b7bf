#pragma once

// Who a target belongs to and what kinds it counts as, as the targeting
// priorities weigh it: read from the entity or the remembered image.

#include "Veltor.Game/Simulation/ComponentInterfaces.h"

#include <optional>

namespace Veltor {
class CommandTarget;
class ParticipantObject;
} // namespace Veltor

namespace Veltor::Common {

struct TargetIdentity {
    const ParticipantObject* Owner = nullptr;
    TargetTypeSet Kinds;
};

// None for a target that is neither an entity nor a frozen image.
std::optional<TargetIdentity> IdentifyTarget(const CommandTarget& target);

} // namespace Veltor::Common
