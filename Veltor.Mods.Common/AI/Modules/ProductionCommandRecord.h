#pragma once

// The production commands for an item of a queue, addressed to the queue's
// host entity: start or cancel with a count, or hold with the flag (1 to
// hold, 0 to resume). The AI modules and the production palette build them
// here.

#include "Veltor.Game/Simulation/CommandRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Common {

class ProductionQueue;

// command is one of the queue's command names; queued adds the item behind
// what the queue already holds.
CommandRecord ProductionCommandRecord(std::string_view command, ProductionQueue& queue, const std::string& item,
                                      bool queued, uint32_t value = 1);

} // namespace Veltor::Common
