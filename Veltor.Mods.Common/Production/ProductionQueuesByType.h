#pragma once

// The participant's enabled production queues of its world, grouped by
// queue type in the order the types are first met (the registry's order
// of the queues), each group in that order too. An AI indexes it by the
// queue types of its own list.

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <string>
#include <vector>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class ProductionQueue;

OrderedMap<std::string, std::vector<ProductionQueue*>> ProductionQueuesByType(const ParticipantObject& participant);

} // namespace Veltor::Common
