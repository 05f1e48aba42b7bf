#include "Veltor.Game/Simulation/Effects/DelayedCallbackEffect.h"

#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

const TypeInfo& DelayedCallbackEffect::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DelayedCallbackEffect>("DelayedCallbackEffect").Base<WorldEffect>();
    return info;
}

DelayedCallbackEffect::DelayedCallbackEffect(int32_t delayTicks, std::function<void()> callback)
    : callback_(std::move(callback)), remainingTicks_(delayTicks) {}

void DelayedCallbackEffect::Tick(SimulationWorld& world) {
    remainingTicks_ -= 1;
    if (remainingTicks_ > 0) return;
    // The task holds its own copy of the callback and only the effect's
    // identity, so it runs safely even when the effect was removed before it.
    world.AddFrameEndTask([effect = static_cast<const WorldEffect*>(this), callback = callback_](SimulationWorld& w) {
        std::unique_ptr<WorldEffect> removed = w.RemoveEffect(effect);
        if (!callback) throw NullReferenceError("The delayed callback is missing.");
        callback();
    });
}

} // namespace Veltor
