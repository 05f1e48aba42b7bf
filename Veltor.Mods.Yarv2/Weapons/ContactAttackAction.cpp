/*
 * Drives an attacker to a target entity, keeps that target's occupant slot reserved on the way
 * and, on arrival, moves the attacker into it. CanContinue takes the reservation, and
 * OnTargetUpdated runs CheckContact, which grants the contact flag once the attacker is close.
 * OnReached only queues the move; OccupyAtFrameEnd carries it out. The members contact_ and
 * arrived_ record what must still be given back, and ReleaseSlot does so for an attack that is
 * cancelled, ends early or loses its attacker.
 */
#include "Veltor.Mods.Yarv2/Weapons/ContactAttackAction.h"

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Yarv2/Control/OccupantEffects.h"
#include "Veltor.Mods.Yarv2/Control/OccupantSlot.h"
#include "Veltor.Mods.Yarv2/Weapons/ContactFlagAttack.h"

#include <memory>

namespace Veltor::Yarv2 {

ContactAttackAction::ContactAttackAction(SimEntity& attacker, const CommandTarget& target, int32_t value,
                                         std::optional<ArgbColor> lineColour, ContactFlagAttack& component)
    : ApproachTargetAction(attacker, target, value, lineColour), component_(&component), attackTarget_(target) {}

// Reads the target's state afresh at each call, so the answer can change within a frame. An
// occupied slot gives null too, so ReleaseSlot no longer finds the slot once an occupant is set.
OccupantSlot* ContactAttackAction::FreeSlot() const {
    if (attackTarget_.RawKind() != TargetKind::Entity || attackTarget_.TargetEntity() == nullptr) return nullptr;
    SimEntity& target = *attackTarget_.TargetEntity();
    if (target.Destroyed() || target.IsDead()) return nullptr;
    OccupantSlot* slot = target.GetOrDefault<OccupantSlot>();
    if (slot == nullptr || slot->IsDisabled() || slot->HasOccupant()) return nullptr;
    return slot;
}

bool ContactAttackAction::CanOccupy(SimEntity& attacker, SimEntity& target) const {
    if (component_->IsDisabled() || target.IsDead()) return false;
    if (!attackTarget_.IsValidFor(attacker.Owner())) return false;
    if (!component_->CanTarget(attackTarget_, false, false)) return false;
    const OccupantSlot* slot = target.GetOrDefault<OccupantSlot>();
    return slot != nullptr && !slot->IsDisabled() && !slot->HasOccupant();
}

// CanOccupy has to come first: it establishes that the target has a slot before Get fetches it.
bool ContactAttackAction::TryReserveSlot(SimEntity& attacker, SimEntity& target) {
    if (!CanOccupy(attacker, target)) return false;
    return target.Get<OccupantSlot>().TryAttach(target, attacker);
}

void ContactAttackAction::ReleaseSlot(SimEntity& attacker) {
    if (contact_) {
        component_->RevokeContactFlag(attacker);
        contact_ = false;
    }
    if (OccupantSlot* slot = FreeSlot()) slot->Detach(*attackTarget_.TargetEntity(), attacker);
}

void ContactAttackAction::CheckContact(SimEntity& attacker, const CommandTarget& target) {
    if (target.Kind() != TargetKind::Entity || !CanOccupy(attacker, *target.TargetEntity())) {
        ReleaseSlot(attacker);
        CancelItself(attacker);
        return;
    }
    if (contact_ || IsCanceling()) return;
    const Int3Offset apart = attacker.CenterPosition() - target.TargetEntity()->CenterPosition();
    // The comparison is strict. With a ContactRange of 512, centres 300 and 400 apart on two axes
    // are 500 apart and make contact, while a distance of exactly 512 does not; the default range
    // of 0 is never met.
    if (apart.Length() < component_->ContactConfig().ContactRange.Length) {
        contact_ = true;
        component_->GrantContactFlag(attacker);
        SetInterruptible(false);
    }
}

bool ContactAttackAction::CanContinue(SimEntity& attacker, SimEntity& target) {
    if (!TryReserveSlot(attacker, target)) {
        ReleaseSlot(attacker);
        CancelItself(attacker);
    }
    // The cooldown check follows the reservation, so a slot already reserved stays reserved while
    // a mount cools down.
    for (const Common::WeaponMount* mount : component_->Weapons())
        if (mount->IsCoolingDown()) return false;
    return true;
}

void ContactAttackAction::CancelItself(SimEntity& attacker) {
    // Contact shields the attack from other orders, not from its own end.
    SetInterruptible(true);
    Cancel(attacker, true);
}

void ContactAttackAction::OnArrived(SimEntity& attacker, SimEntity&) {
    arrived_ = true;
    // The task holds the action strongly, so it outlives its own end, but the attacker only
    // weakly. The attacker is checked first because component_ is a plain pointer to one of its
    // components.
    attacker.World().AddFrameEndTask([self = std::static_pointer_cast<ContactAttackAction>(shared_from_this()),
                                      weak = attacker.weak_from_this()](SimulationWorld& world) {
        const std::shared_ptr<SimEntity> a = weak.lock();
        if (a != nullptr && !a->Destroyed()) self->OccupyAtFrameEnd(world, *a);
    });
}

void ContactAttackAction::OccupyAtFrameEnd(SimulationWorld& world, SimEntity& attacker) {
    if (attacker.IsDead() || component_->IsDisabled()) {
        ReleaseSlot(attacker);
        return;
    }
    if (contact_) {
        component_->RevokeContactFlag(attacker);
        contact_ = false;
    }
    component_->FireWeapons(attacker, attackTarget_);
    // Looked up after the shots: if they killed the target or disabled its slot, the attacker
    // stays in the world.
    OccupantSlot* slot = FreeSlot();
    if (slot == nullptr) return;
    SimEntity& host = *attackTarget_.TargetEntity();
    // The slot holds the attacker from here on; the world lets it go.
    slot->SetOccupant(&attacker);
    if (attacker.InWorld()) world.RemoveEntity(attacker);
    slot->OccupyingComponent = component_;
    // AppliesNow is asked once, on entry. The list keeps pointers to the attacker's own
    // components, so it depends on the attacker staying alive.
    slot->Effects.clear();
    for (OccupantEffects& effect : attacker.All<OccupantEffects>())
        if (effect.AppliesNow()) slot->Effects.push_back(&effect);
    const ContactFlagAttackConfig& entering = component_->ContactConfig();
    slot->OccupantValue = entering.OccupantValue;
    slot->DamagePeriod = entering.OccupantValue;
    slot->PeriodicDamageTypes = entering.PeriodicDamageTypes;
    slot->SurviveDamageTypes = entering.SurviveDamageTypes;
    slot->DamageAmount = entering.DamageAmount;
    slot->GrantLinkedFlag(host);
    // Detach is called directly because ReleaseSlot would find no free slot now. Dropping the
    // reservation after SetOccupant leaves no moment in which the slot looks open to another
    // attacker.
    slot->Detach(host, attacker);
}

void ContactAttackAction::OnFirstRun(SimEntity& entity) {
    ApproachTargetAction::OnFirstRun(entity);
    component_->SetIsAttacking(true);
}

void ContactAttackAction::OnLastRun(SimEntity& entity) {
    component_->SetIsAttacking(false);
    // Arrived, the reservation waits for the occupation at the frame end.
    if (!arrived_) ReleaseSlot(entity);
    ApproachTargetAction::OnLastRun(entity);
}

// Unlike OnLastRun, this releases even after arrival; a frame-end task still queued then skips the
// destroyed attacker.
void ContactAttackAction::OnEntityDestroyed(SimEntity& entity) {
    ReleaseSlot(entity);
    ApproachTargetAction::OnEntityDestroyed(entity);
}

void ContactAttackAction::OnTargetUpdated(SimEntity& entity, const CommandTarget& target, bool) {
    CheckContact(entity, target);
}

bool ContactAttackAction::OnReached(SimEntity& entity, SimEntity& target) {
    OnArrived(entity, target);
    return true;
}

const TypeInfo& ContactAttackAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ContactAttackAction>("ContactAttackAction").Base<Common::ApproachTargetAction>();
    return info;
}

} // namespace Veltor::Yarv2
