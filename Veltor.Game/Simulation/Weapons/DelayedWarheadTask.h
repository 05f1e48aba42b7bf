#pragma once

// A warhead whose effect comes some frames after its weapon's impact, as a
// frame-end task of the world: a warhead of delay d acts in the frame d
// after the frame of the impact (the world's frame number when the weapon
// hit), waiting the frames still to come in a DelayedCallbackEffect. So an
// impact during a tick and one between ticks keep the same delays. The task
// keeps the warhead, the target and the impact's arguments alive until
// then.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"

#include <cstdint>
#include <memory>

namespace Veltor {

class SimulationWorld;
class WarheadDefinition;

class DelayedWarheadTask {
public:
    DelayedWarheadTask(std::shared_ptr<WarheadDefinition> warhead, CommandTarget target, ImpactArgs args,
                       int32_t impactFrame);

    void operator()(SimulationWorld& world) const;

private:
    std::shared_ptr<WarheadDefinition> warhead_;
    CommandTarget target_;
    ImpactArgs args_;
    int32_t impactFrame_;
};

} // namespace Veltor
