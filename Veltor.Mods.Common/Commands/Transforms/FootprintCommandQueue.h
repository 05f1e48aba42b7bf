#pragma once

// Carries a command out behind its entity's footprint action (packing up,
// transforming): behind the running one, or behind a new one of the first
// enabled, idle provider. An unqueued command first drops what waits
// behind the footprint action; the command then waits as a
// CommandTargetAction with the line colour. False, queuing nothing,
// without a running footprint action or a free provider.

#include "Veltor.Game/Primitives/ArgbColor.h"

#include <optional>
#include <vector>

namespace Veltor {
class CommandRecord;
class SimEntity;
}

namespace Veltor::Common {

class FootprintActionProvider;

bool QueueBehindFootprintAction(SimEntity& entity, const std::vector<FootprintActionProvider*>& providers,
                                const CommandRecord& command, std::optional<ArgbColor> lineColour);
// Whether such a command could be carried out now.
bool CanQueueBehindFootprintAction(const SimEntity& entity, const std::vector<FootprintActionProvider*>& providers);

} // namespace Veltor::Common
