/*
 * Created stores the world's highlight list, and OnDamaged passes each hit through its filters
 * before anything is given out. The filters on viewer, attacker and side come first and the clock
 * last, so a hit they drop does not touch the interval. A hit that passes them may give a notice,
 * adds a highlight if there is a list, and restarts the interval.
 */
#include "Veltor.Mods.Common/Notifiers/AttackNotifier.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Notices/AttackHighlightCondition.h"
#include "Veltor.Mods.Common/Notices/NoticeOutputs.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"

namespace Veltor::Common {

// Looked up once, so a list the world entity gains later is not seen. Null is allowed: OnDamaged
// then leaves out the highlight.
void AttackNotifier::Created(SimEntity& entity) { highlights_ = WorldHighlights(entity.World()); }

void AttackNotifier::OnDamaged(SimEntity& entity, const DamageEvent& event) {
    SimulationWorld& world = entity.World();
    const ParticipantObject* local = world.LocalParticipant();
    if (local == nullptr || local->Spectating()) return;
    const SimEntity* attacker = event.Attacker;
    if (attacker == nullptr || attacker == world.WorldEntity()) return;
    const ParticipantObject* owner = entity.Owner();
    const ParticipantObject* attackerOwner = attacker->Owner();
    // Owners are compared by address, so two entities without an owner also count as one side.
    if (attackerOwner == owner) return;
    // An amount of 0 or below from an ally is dropped here, while the same amount from another
    // side goes on.
    if (attackerOwner != nullptr && attackerOwner->IsAlliedWith(owner) && event.Damage.Amount() < 1) return;
    const int64_t now = clock_.Now();
    if (!clock_.Due(now)) return;
    // Sound and text both use the local player's faction and settings for its role: owner first,
    // then ally. The last test keeps a player from being told of its own hit on an ally.
    if (owner == local)
        GiveNotice(world, *local, config_->OwnNotification, local->FactionName(), config_->OwnText);
    else if (owner != nullptr && local->IsAlliedWith(owner) && local != attackerOwner)
        GiveNotice(world, *local, config_->AllyNotification, local->FactionName(), config_->AllyText);
    if (highlights_ != nullptr)
        highlights_->Add(MakeAttackHighlightCondition(entity), entity.CenterPosition(), config_->HighlightColour,
                         config_->HighlightDuration);
    // Uses the time read before the notice was given, so the test and the record agree on one
    // moment.
    clock_.Record(now);
}

const TypeInfo& AttackNotifier::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<AttackNotifier>("AttackNotifier").Interface<CreatedListener>().Interface<DamageListener>();
    return info;
}

} // namespace Veltor::Common
