/*
 * Turns damage events into a notice for the owner and a highlight at the entity's centre. Created
 * fetches the highlight list that OnDamaged later uses; until then, or when the world has none,
 * only the notice is given. Both outputs share one clock.
 */
#include "Veltor.Mods.Common/Notifiers/DamageNotifier.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Notices/AttackHighlightCondition.h"
#include "Veltor.Mods.Common/Notices/NoticeOutputs.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"

namespace Veltor::Common {

void DamageNotifier::Created(SimEntity& entity) { highlights_ = WorldHighlights(entity.World()); }

void DamageNotifier::OnDamaged(SimEntity& entity, const DamageEvent& event) {
    if (!config_->DamageTypeFilter.IsEmpty() && event.Damage.Kinds().Overlaps(config_->DamageTypeFilter)) return;
    const ParticipantObject* owner = entity.Owner();
    // Two null owners also match, so an ownerless attacker hitting an ownerless entity gives
    // nothing.
    if (event.Attacker != nullptr && event.Attacker->Owner() == owner) return;
    if (event.Damage.Amount() < 0) return;
    const int64_t now = clock_.Now();
    // A hit held back here is not recorded, so it does not lengthen the wait: with an interval of
    // 30000 and a notice at 0, a hit at 20000 is silent and one at 31000 speaks.
    if (!clock_.Due(now)) return;
    if (owner != nullptr)
        GiveNotice(entity.World(), *owner, config_->Notification, owner->FactionName(), config_->Text);
    if (highlights_ != nullptr)
        highlights_->Add(MakeAttackHighlightCondition(entity), entity.CenterPosition(), config_->HighlightColour,
                         config_->HighlightDuration);
    clock_.Record(now);
}

const TypeInfo& DamageNotifier::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DamageNotifier>("DamageNotifier").Interface<CreatedListener>().Interface<DamageListener>();
    return info;
}

} // namespace Veltor::Common
