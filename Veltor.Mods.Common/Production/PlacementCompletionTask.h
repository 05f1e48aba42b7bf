#pragma once

// The end-of-frame step of a placement command: it finds the producer and
// its finished structure, may swap in a variant of it, checks the
// placement, clears the replaceable entities off the footprint, then places
// the structure (one entity, a line of segments, or a plug into a host's
// variant flag), plays the placement sounds, tells the producer's placement
// listeners, retires the item, uses the provider and raises the component's
// new-options flag when the participant can build more kinds of things than
// before.
//
// Commands come from peers. A producer that is gone, dead or not the
// participant's own, a cell off the map, a name that is no descriptor or
// has no finished item, a descriptor without what its placement needs (a
// footprint; line settings for a line; a plug for a plug), a plug entity
// without a host and a failed footprint or range check all end the task
// quietly: the item stays finished at the head of its queue, nothing is
// refunded, and nothing is cleared off the footprint. The footprint check
// counts the replaceable entities as gone already; they are removed only
// once the placement goes ahead. (Hosts met before one without a host keep
// their plug.)

#include "Veltor.Game/Simulation/CommandRecord.h"

#include <memory>
#include <string>

namespace Veltor {
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

class PlacementCommandComponent;

class PlacementCompletionTask {
public:
    // The participant entity owns the component, so holding the entity
    // keeps both alive until the frame ends.
    PlacementCompletionTask(std::shared_ptr<SimEntity> participantEntity, CommandRecord command,
                            PlacementCommandComponent& component);

    void Run(SimulationWorld& world) const;
    void operator()(SimulationWorld& world) const { Run(world); }

private:
    std::shared_ptr<SimEntity> participantEntity_;
    CommandRecord command_;
    std::string commandName_;
    PlacementCommandComponent* component_;
};

} // namespace Veltor::Common
