/*
 * Counts down once per Tick and, when the count reaches 0, gives the world a frame-end task that
 * first removes the effect and then runs the handler on the target and argument. The task captures
 * its own copies of all three, so it reads nothing from the effect once that has left the world.
 */
#include "Veltor.Game/Simulation/Effects/DelayedTargetCallbackEffect.h"

#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Effects/TargetCallbackHandler.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

const TypeInfo& DelayedTargetCallbackEffect::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DelayedTargetCallbackEffect>("DelayedTargetCallbackEffect").Base<WorldEffect>();
    return info;
}

DelayedTargetCallbackEffect::DelayedTargetCallbackEffect(int32_t delayTicks,
                                                         std::shared_ptr<TargetCallbackHandler> handler,
                                                         CommandTarget target, std::shared_ptr<Object> argument)
    : target_(std::move(target)), handler_(std::move(handler)), argument_(std::move(argument)),
      remainingTicks_(delayTicks) {}

void DelayedTargetCallbackEffect::Tick(SimulationWorld& world) {
    remainingTicks_ -= 1;
    if (remainingTicks_ > 0) return;
    world.AddFrameEndTask([effect = static_cast<const WorldEffect*>(this), handler = handler_, target = target_,
                           argument = argument_](SimulationWorld& w) {
        // Keeps the removed effect alive until the task ends. Removal comes before the null check,
        // so a missing handler raises its error with the effect already out of the world.
        std::unique_ptr<WorldEffect> removed = w.RemoveEffect(effect);
        if (handler == nullptr) throw NullReferenceError("The delayed target handler is missing.");
        handler->Run(target, argument.get());
    });
}

} // namespace Veltor
