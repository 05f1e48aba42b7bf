#pragma once

// The end-of-tick work of a TargetMarkerLauncher: the use notice, the
// launch sound at the target, the launch effect from the entity to the
// target and the marker on the target's cell.

#include "Veltor.Game/Simulation/CommandTarget.h"

#include <memory>

namespace Veltor {
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Tesk {

class TargetMarkerLauncher;

struct TargetMarkerTask {
    TargetMarkerLauncher* Component = nullptr;
    CommandTarget Target;
    std::shared_ptr<SimEntity> Entity;

    void Run(SimulationWorld& world) const;
};

} // namespace Veltor::Tesk
