#pragma once

// What the gatherer manager keeps of one gatherer, made when it first sees
// the gatherer. The record shares ownership of the entity, so its component
// pointers stay valid while it is kept.

#include <cstdint>
#include <memory>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class GroundMover;
class HandlerSwitch;
class ResourceGatherer;

struct GathererRecord {
    std::shared_ptr<SimEntity> Entity;
    // Its gathering component; its configuration lists the kinds it takes.
    ResourceGatherer* Collector = nullptr;
    HandlerSwitch* Switch = nullptr;
    // The component whose busy flag (unloading at a host) holds the manager
    // back; the gatherer itself.
    ResourceGatherer* WorkState = nullptr;
    GroundMover* Mover = nullptr;
    // Passes left to sit out after a search that found nothing.
    int32_t RetryPasses = 0;
};

} // namespace Veltor::Common
