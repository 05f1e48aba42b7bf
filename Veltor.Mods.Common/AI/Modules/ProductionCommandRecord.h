#pragma once

// The production commands the AI modules queue for one item of a queue:
// start or cancel, count 1, addressed to the queue's host entity.

#include "Veltor.Game/Simulation/CommandRecord.h"

#include <string>
#include <string_view>

namespace Veltor::Common {

class ProductionQueue;

// command is the queue's start or cancel command name; queued adds the
// item behind what the queue already holds.
CommandRecord ProductionCommandRecord(std::string_view command, ProductionQueue& queue, const std::string& item,
                                      bool queued);

} // namespace Veltor::Common
