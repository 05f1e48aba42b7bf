#pragma once

// What each component configuration's factory gets while an entity is
// built: the new entity and its inits, with the init lookups.

#include "Veltor.Game/Entities/EntityInitLookup.h"

namespace Veltor {

class SimEntity;
class SimulationWorld;
class TypeIndexedSet;

class EntityInitContext : public EntityInitLookup<EntityInitContext> {
public:
    // Both must outlive the context.
    EntityInitContext(SimEntity& entity, const TypeIndexedSet& inits) noexcept : entity_(&entity), inits_(&inits) {}

    SimEntity& Entity() const noexcept { return *entity_; }
    const TypeIndexedSet& Inits() const noexcept { return *inits_; }
    const TypeIndexedSet& InitSet() const noexcept { return *inits_; }
    SimulationWorld& World() const noexcept;

private:
    SimEntity* entity_;
    const TypeIndexedSet* inits_;
};

} // namespace Veltor
