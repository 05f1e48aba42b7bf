#pragma once

// Plays a notification for one participant after a delay and, when asked,
// adds a timed highlight at a position for that participant's view. The
// notification goes through the world entity's ParticipantNotices (nothing
// without one), with the participant's faction; the highlight goes to the
// world entity's TimedHighlightList, looked up when the effect is made, and
// only when the participant is the one whose view the world shows. The work
// is done once, on the first tick after the delay, and the effect then
// removes itself.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"

#include <cstdint>
#include <string>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class TimedHighlightList;

class DelayedNotificationEffect final : public WorldEffect {
public:
    DelayedNotificationEffect(ParticipantObject& participant, std::string notificationType, std::string notification,
                              int32_t delay, bool showHighlight, Int3Position position, int32_t highlightValueA,
                              int32_t highlightValueB);

    void Tick(SimulationWorld& world) override;
    RenderableList Renderables(const WorldDrawView&) const override { return {}; }

    int32_t Delay() const noexcept { return delay_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    TimedHighlightList* highlights_;
    ParticipantObject* participant_;
    std::string notificationType_;
    std::string notification_;
    Int3Position position_;
    int32_t highlightValueB_;
    bool showHighlight_;
    int32_t highlightValueA_;
    int32_t delay_;
    bool done_ = false;
};

} // namespace Veltor::Common
