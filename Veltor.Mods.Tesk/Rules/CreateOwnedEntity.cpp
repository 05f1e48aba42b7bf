/*
 * Creates an entity for the owner of a captured one; the shared pointer keeps the captured object
 * alive until the task has run.
 */
#include "Veltor.Mods.Tesk/Rules/CreateOwnedEntity.h"

#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

CreateOwnedEntity::CreateOwnedEntity(std::string descriptorName, std::shared_ptr<SimEntity> entity)
    : descriptorName_(std::move(descriptorName)), entity_(std::move(entity)) {
    // Tests the member, because the parameter is already empty after the move.
    if (entity_ == nullptr) throw NullReferenceError();
}

void CreateOwnedEntity::operator()(SimulationWorld& world) const {
    // Read at run time, so a change of owner after the task was made decides who gets the new
    // entity.
    ParticipantObject* owner = entity_->Owner();
    if (owner == nullptr)
        throw NullReferenceError(
            fmt::format("The entity {} has no owner to give a new {}.", entity_->ToString(), descriptorName_));
    TypeIndexedSet values;
    values.Add(std::make_shared<OwnerInit>(*owner));
    world.CreateEntityInWorld(descriptorName_, values);
}

} // namespace Veltor::Tesk
