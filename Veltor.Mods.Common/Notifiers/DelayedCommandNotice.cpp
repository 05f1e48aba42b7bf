/*
 * Counts ticks between a command and its notice. ReceiveCommand only queues the arming, the
 * frame-end task sets the flag and clears the count, and Tick does the counting, speaks and
 * disarms.
 */
#include "Veltor.Mods.Common/Notifiers/DelayedCommandNotice.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Notices/NoticeOutputs.h"

namespace Veltor::Common {

void DelayedCommandNotice::ReceiveCommand(SimEntity& entity, const CommandRecord& command) {
    if (!config_->Arms(command.Name())) return;
    // The entity may be gone by the end of the frame, so the weak pointer is tested before any
    // member is touched.
    entity.World().AddFrameEndTask([this, keep = entity.weak_from_this()](SimulationWorld&) {
        if (keep.expired()) return;
        armed_ = true;
        counter_ = 0;
    });
}

void DelayedCommandNotice::Tick(SimEntity& entity) {
    if (!armed_) return;
    // The old count is compared: with Delay 10, ten armed ticks see 0 to 9 and return, and the
    // eleventh sees 10 and speaks. A Delay of zero or less speaks on the first armed tick.
    if (counter_++ < config_->Delay) return;
    if (const ParticipantObject* owner = entity.Owner(); owner != nullptr)
        GiveNotice(entity.World(), *owner, config_->Notification, owner->FactionName(), config_->Text);
    // Disarmed even without an owner, so a notice nobody could receive is dropped, not kept for a
    // later owner.
    armed_ = false;
    counter_ = 0;
}

const TypeInfo& DelayedCommandNotice::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DelayedCommandNotice>("DelayedCommandNotice")
                                      .Interface<CommandReceiver>()
                                      .Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
