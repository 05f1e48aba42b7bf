#include "Veltor.Mods.Common/Abilities/CargoDropRun.h"

#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <utility>

namespace Veltor::Common {

void CargoDropRun::FollowRemovals() {
    if (removals_ != 0) return;
    // The world's event would keep the run for the world's life: it holds
    // the run by handle, and the run takes it out when it is over.
    std::weak_ptr<FlyoverRun> self = weak_from_this();
    removals_ = World().EntityRemoved().Add([self](SimEntity& entity) {
        const std::shared_ptr<FlyoverRun> base = self.lock();
        if (base == nullptr || !base->Tracks(entity)) return;
        auto& run = static_cast<CargoDropRun&>(*base);
        if (run.Removed(entity)) (void)run.World().EntityRemoved().Remove(std::exchange(run.removals_, 0));
    });
}

} // namespace Veltor::Common
