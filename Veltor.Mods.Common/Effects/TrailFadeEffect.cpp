/*
 * Feeds one fixed point into a shared trail on each tick and hands that same trail out for
 * drawing, until the tick counter reaches the trail's capacity.
 */
#include "Veltor.Mods.Common/Effects/TrailFadeEffect.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/TrailDrawItem.h"
#include "Veltor.Mods.Common/Effects/EffectRemoval.h"

namespace Veltor::Common {

const TypeInfo& TrailFadeEffect::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TrailFadeEffect>("TrailFadeEffect").Base<WorldEffect>();
    return info;
}

TrailFadeEffect::TrailFadeEffect(Int3Position position, std::shared_ptr<TrailDrawItem> trail)
    : trail_(std::move(trail)), position_(position) {
    // Tests the member, since the parameter has already been moved from.
    if (trail_ == nullptr) throw ArgumentNullError("trail");
}

void TrailFadeEffect::Tick(SimulationWorld& world) {
    int32_t ticks = counter_;
    counter_ = ticks + 1;
    // With a capacity of 3 this holds on the 4th tick, which still pushes its point below.
    if (ticks == trail_->Capacity()) QueueEffectRemoval(world, *this);
    trail_->Push(position_);
}

RenderableList TrailFadeEffect::Renderables(const WorldDrawView&) const { return {trail_}; }

} // namespace Veltor::Common
