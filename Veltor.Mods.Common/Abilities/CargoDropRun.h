#pragma once

// One activation of a cargo drop: a flyover run whose units are carriers,
// with the cargo made for them. The carriers' leaving the world is heard
// through the world, by handle, until the run is over.

#include "Veltor.Game/Support/Event.h"
#include "Veltor.Mods.Common/Abilities/FlyoverRun.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

class CargoDropRun final : public FlyoverRun {
public:
    using FlyoverRun::FlyoverRun;

    // In the order of the configuration's cargo types; out of the world.
    std::vector<std::shared_ptr<SimEntity>> Cargo;

    // From now until the last carrier has left the world, Removed hears
    // each carrier that leaves it.
    void FollowRemovals();

private:
    EventHandlerId removals_ = 0;
};

} // namespace Veltor::Common
