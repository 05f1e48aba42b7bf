#pragma once

// The frame-end task of a component that creates entities: it adds to the
// world an entity of the configured descriptor, owned by the participant
// that owns the captured entity when the task runs.

#include <memory>
#include <string>

namespace Veltor {
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Tesk {

class CreateOwnedEntity {
public:
    // NullReferenceError for a null entity.
    CreateOwnedEntity(std::string descriptorName, std::shared_ptr<SimEntity> entity);

    // NullReferenceError naming the entity when it has no owner; the
    // world's creation errors (an unknown descriptor) pass on.
    void operator()(SimulationWorld& world) const;

private:
    std::string descriptorName_;
    std::shared_ptr<SimEntity> entity_;
};

} // namespace Veltor::Tesk
