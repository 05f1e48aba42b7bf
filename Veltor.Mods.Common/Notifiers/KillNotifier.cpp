/*
 * Tells an attacker's owner of a kill, at a rate set by the local clock. OnDamageDealt ignores
 * events that do not wreck the victim.
 */
#include "Veltor.Mods.Common/Notifiers/KillNotifier.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Notices/NoticeOutputs.h"

namespace Veltor::Common {

void KillNotifier::OnDamageDealt(SimEntity& attacker, SimEntity& victim, const DamageEvent& event) {
    if (event.NewState != DamageState::Wrecked || event.Attacker == &victim) return;
    // With an interval of 5000, after a notice at 0, kills at 4000 and 8000 are both silent, the
    // second because only 4000 has passed since the first. A kill without an owner also restarts
    // the wait.
    if (clock_.Due(clock_.Now()))
        if (const ParticipantObject* owner = attacker.Owner())
            GiveNotice(attacker.World(), *owner, config_->Notification, owner->FactionName(), {});
    // Every kill restarts the wait, announced or not.
    clock_.Record(clock_.Now());
}

const TypeInfo& KillNotifier::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<KillNotifier>("KillNotifier").Interface<DamageDealtListener>();
    return info;
}

} // namespace Veltor::Common
