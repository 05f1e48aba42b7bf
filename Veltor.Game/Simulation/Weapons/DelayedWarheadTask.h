#pragma once

// A warhead whose effect comes some frames after its weapon's impact, as a
// frame-end task of the world: at the end of the impact's frame a warhead
// of delay 1 acts; one of a longer delay waits the frames still to come in
// a DelayedCallbackEffect. The task keeps the warhead, the target and the
// impact's arguments alive until then.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"

#include <memory>

namespace Veltor {

class SimulationWorld;
class WarheadDefinition;

class DelayedWarheadTask {
public:
    DelayedWarheadTask(std::shared_ptr<WarheadDefinition> warhead, CommandTarget target, ImpactArgs args);

    void operator()(SimulationWorld& world) const;

private:
    std::shared_ptr<WarheadDefinition> warhead_;
    CommandTarget target_;
    ImpactArgs args_;
};

} // namespace Veltor
