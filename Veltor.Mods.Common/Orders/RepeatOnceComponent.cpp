/*
 * Runs a timed hold from a single number, the start frame, which is both the running flag and the
 * base of the countdown. TriggerOnce sets it, and Tick clears it when the time is up.
 */
#include "Veltor.Mods.Common/Orders/RepeatOnceComponent.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

namespace Veltor::Common {

std::unique_ptr<Object> RepeatOnceComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<RepeatOnceComponent>(*this);
}

const TypeInfo& RepeatOnceComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RepeatOnceComponentConfig>("RepeatOnceComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Frames", &RepeatOnceComponentConfig::Frames)
                                      .Creatable();
    return info;
}

void RepeatOnceComponent::TriggerOnce(SimEntity& entity) {
    // During a hold a new trigger only restarts the countdown; the current action goes on.
    if (!Running()) entity.CancelCurrentAction();
    // Frame 0 is the frame before the first tick; a hold started there
    // still has to count as running.
    const int32_t frame = entity.World().FrameNumber();
    startFrame_ = frame >= 1 ? frame : 1;
}

void RepeatOnceComponent::Tick(SimEntity& entity) {
    // With Frames 25, a trigger at frame 100 ends at frame 125; one at frame 0 is stored as 1 and
    // ends at frame 26.
    if (!Running() || entity.World().FrameNumber() - startFrame_ < config_.Frames) return;
    entity.CancelCurrentAction();
    // Without this reset every later tick would cancel the entity's action again.
    startFrame_ = 0;
}

const TypeInfo& RepeatOnceComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RepeatOnceComponent>("RepeatOnceComponent")
                                      .Interface<TickingComponent>()
                                      .Interface<SyncedComponent>()
                                      .NonPublicField("startFrame", &RepeatOnceComponent::startFrame_)
                                      .Synced();
    return info;
}

} // namespace Veltor::Common
