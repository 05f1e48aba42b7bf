#include "Veltor.Game/Simulation/Weapons/DelayedWarheadTask.h"

#include "Veltor.Game/Simulation/Effects/DelayedCallbackEffect.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"

namespace Veltor {

DelayedWarheadTask::DelayedWarheadTask(std::shared_ptr<WarheadDefinition> warhead, CommandTarget target,
                                       ImpactArgs args, int32_t impactFrame)
    : warhead_(std::move(warhead)), target_(std::move(target)), args_(std::move(args)), impactFrame_(impactFrame) {}

void DelayedWarheadTask::operator()(SimulationWorld& world) const {
    // The frames between now and the one the warhead is due in; none left
    // for an impact between ticks whose delay was 1.
    const int32_t remaining = impactFrame_ + warhead_->Delay - world.FrameNumber();
    if (remaining <= 0) {
        warhead_->DoImpact(target_, args_);
        return;
    }
    world.AddEffect(std::make_unique<DelayedCallbackEffect>(
        remaining, [warhead = warhead_, target = target_, args = args_] { warhead->DoImpact(target, args); }));
}

} // namespace Veltor
