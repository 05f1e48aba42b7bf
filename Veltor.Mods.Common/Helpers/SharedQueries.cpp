/*
 * Filters entities in two coroutines, one by owner and descriptor name, the other by whether they
 * are dead.
 */
#include "Veltor.Mods.Common/Helpers/SharedQueries.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"

namespace Veltor::Common {

// The name is taken by value so that the suspended coroutine keeps its own copy.
Generator<SimEntity*> OwnedEntitiesNamed(const ParticipantObject& participant, std::string name) {
    for (SimEntity* entity : EntitiesOwnedBy(participant))
        if (entity->DescriptorName() == name) co_yield entity;
}

// The span is only a view: the list must outlive the walk and hold no null.
Generator<SimEntity*> LivingEntities(std::span<SimEntity* const> entities) {
    for (SimEntity* entity : entities)
        if (!entity->IsDead()) co_yield entity;
}

} // namespace Veltor::Common
