#include "Veltor.Game/Simulation/Weapons/DelayedWarheadTask.h"

#include "Veltor.Game/Simulation/Effects/DelayedCallbackEffect.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"

namespace Veltor {

DelayedWarheadTask::DelayedWarheadTask(std::shared_ptr<WarheadDefinition> warhead, CommandTarget target,
                                       ImpactArgs args)
    : warhead_(std::move(warhead)), target_(std::move(target)), args_(std::move(args)) {}

void DelayedWarheadTask::operator()(SimulationWorld& world) const {
    if (warhead_->Delay <= 1) {
        warhead_->DoImpact(target_, args_);
        return;
    }
    world.AddEffect(std::make_unique<DelayedCallbackEffect>(
        warhead_->Delay - 1,
        [warhead = warhead_, target = target_, args = args_] { warhead->DoImpact(target, args); }));
}

} // namespace Veltor
