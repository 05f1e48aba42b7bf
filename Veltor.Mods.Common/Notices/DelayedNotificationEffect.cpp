/*
 * Counts down once per tick, then plays one participant's notification, may add a highlight, and
 * queues its own removal. The highlight list is found at construction, the notices only when the
 * delay has run out. The participant and the list are held as plain pointers and must outlive the
 * effect.
 */
#include "Veltor.Mods.Common/Notices/DelayedNotificationEffect.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Effects/EffectRemoval.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"

namespace Veltor::Common {

namespace {

// Null when the world has no world entity or that entity has no highlight list; Tick then skips
// the highlight.
TimedHighlightList* HighlightsOf(const ParticipantObject& participant) {
    SimEntity* worldEntity = participant.World().WorldEntity();
    return worldEntity != nullptr ? worldEntity->GetOrDefault<TimedHighlightList>() : nullptr;
}

} // namespace

DelayedNotificationEffect::DelayedNotificationEffect(ParticipantObject& participant, std::string notificationType,
                                                     std::string notification, int32_t delay, bool showHighlight,
                                                     Int3Position position, int32_t highlightValueA,
                                                     int32_t highlightValueB)
    : highlights_(HighlightsOf(participant)), participant_(&participant),
      notificationType_(std::move(notificationType)), notification_(std::move(notification)), position_(position),
      highlightValueB_(highlightValueB), showHighlight_(showHighlight), highlightValueA_(highlightValueA),
      delay_(delay) {}

void DelayedNotificationEffect::Tick(SimulationWorld& world) {
    if (done_) return;
    // The value before the decrement decides: delay 2 waits through two ticks and fires on the
    // third, while 0 or less fires on the first.
    const int32_t waited = delay_;
    delay_ = waited - 1;
    if (waited > 0) return;
    // Set before the work, so a further tick that arrives before the queued removal takes effect
    // does nothing.
    done_ = true;
    SimEntity* worldEntity = world.WorldEntity();
    if (ParticipantNotices* notices =
            worldEntity != nullptr ? worldEntity->GetOrDefault<ParticipantNotices>() : nullptr)
        notices->PlayNotification(*participant_, notificationType_, notification_, participant_->FactionName());
    // The viewer is compared at firing time, so a change of view during the delay counts. The
    // condition passed on can therefore always be true.
    if (showHighlight_ && highlights_ != nullptr && participant_ == world.ViewingParticipant())
        highlights_->Add([] { return true; }, position_, ArgbColor(static_cast<uint32_t>(highlightValueA_)),
                         highlightValueB_);
    QueueEffectRemoval(world, *this);
}

const TypeInfo& DelayedNotificationEffect::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DelayedNotificationEffect>("DelayedNotificationEffect").Base<WorldEffect>();
    return info;
}

} // namespace Veltor::Common
