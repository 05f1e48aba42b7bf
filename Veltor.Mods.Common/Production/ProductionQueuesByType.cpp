/*
 * Makes one pass over the production queues of the participant's world and groups those it owns by
 * queue type, handing out plain pointers that do not keep the queues alive.
 */
#include "Veltor.Mods.Common/Production/ProductionQueuesByType.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"

namespace Veltor::Common {

OrderedMap<std::string, std::vector<ProductionQueue*>> ProductionQueuesByType(const ParticipantObject& participant) {
    OrderedMap<std::string, std::vector<ProductionQueue*>> byType;
    for (const auto& [entity, queue] : participant.World().Components().All<ProductionQueue>()) {
        // A type whose queues are all skipped here gets no key at all, so callers must expect
        // missing types.
        if (entity->Owner() != &participant || !queue->Active()) continue;
        const std::string& type = queue->QueueConfig().QueueType();
        if (std::vector<ProductionQueue*>* group = byType.Find(type))
            group->push_back(queue);
        else
            byType.Add(type, std::vector<ProductionQueue*>{queue});
    }
    return byType;
}

} // namespace Veltor::Common
