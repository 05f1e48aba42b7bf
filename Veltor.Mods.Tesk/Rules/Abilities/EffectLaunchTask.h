#pragma once

// The end-of-tick work of an EffectLauncher: the use notice, then the
// launcher's effect on its entity.

#include <memory>

namespace Veltor {
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Tesk {

class EffectLauncher;

struct EffectLaunchTask {
    EffectLauncher* Component = nullptr;
    std::shared_ptr<SimEntity> Entity;

    void Run(SimulationWorld& world) const;
};

} // namespace Veltor::Tesk
