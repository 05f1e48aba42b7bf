/*
 * Tells an entity's owner about damage and marks the spot with a timed highlight, no more often
 * than its clock allows. Created looks up the world's highlight list, and OnDamaged then filters
 * each hit before using it.
 */
#include "Veltor.Mods.Common/Rendering/DamageNotifier.h"

#include "Veltor.Game/Simulation/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/DamageEvent.h"
#include "Veltor.Mods.Common/Components/TimedHighlightList.h"
#include "Veltor.Mods.Common/Rendering/NoticeOutputs.h"
#include "Veltor.Mods.Common/World/AttackHighlightCondition.h"

namespace Veltor::Common {

void DamageNotifier::Created(SimEntity& entity) { highlights_ = WorldHighlights(entity.World()); }

void DamageNotifier::OnDamaged(SimEntity& entity, const DamageEvent& event) {
    // The filter excludes: a hit sharing any kind with it is dropped, while an empty filter drops
    // none.
    if (!config_->DamageTypeFilter.IsEmpty() && event.Damage.Kinds().Overlaps(config_->DamageTypeFilter)) return;
    const ParticipantObject* owner = entity.Owner();
    // Two null owners also compare equal, so an ownerless attacker hitting an ownerless entity is
    // ignored. A hit without an attacker goes on.
    if (event.Attacker != nullptr && event.Attacker->Owner() == owner) return;
    // Negative amounts stop here, but an amount of 0 still gives notice.
    if (event.Damage.Amount() < 0) return;
    const int64_t now = clock_.Now();
    if (!clock_.Due(now)) return;
    if (owner != nullptr) GiveNotice(entity.World(), *owner, config_->Notification, owner->FactionName(), config_->Text);
    if (highlights_ != nullptr)
        highlights_->Add(MakeAttackHighlightCondition(entity), entity.CenterPosition(),
                         config_->HighlightColour, config_->HighlightDuration);
    // Recorded only after every test has passed, so ignored hits don't delay the next notice.
    clock_.Record(now);
}

const TypeInfo& DamageNotifier::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DamageNotifier>("DamageNotifier")
                                      .Interface<CreatedListener>()
                                      .Interface<DamageListener>();
    return info;
}

} // namespace Veltor::Common
