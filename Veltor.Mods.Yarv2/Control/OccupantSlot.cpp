/*
 * Keeps one occupant out of the world inside its host, lets it damage the host on a countdown and
 * puts it back when a hit, the host's death or its disposal calls for it. Each way out goes
 * through ReleaseOccupant, which tells the occupant's exit listeners at once and queues a
 * frame-end task; FinishRelease then does the real work there. Between the two the slot still
 * counts as occupied, so TryAttach keeps refusing. Flag tokens are handled apart: one for the
 * reservation, two for the stay of an occupant.
 */
#include "Veltor.Mods.Yarv2/Control/OccupantSlot.h"

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/SyncDigest.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"
#include "Veltor.Mods.Yarv2/Control/OccupantEffects.h"
#include "Veltor.Mods.Yarv2/Control/OccupantEjectActionFactory.h"
#include "Veltor.Mods.Yarv2/Control/OccupantExitNotify.h"

namespace Veltor::Yarv2 {

namespace {

// A destroyed entity can still be locked while someone shares ownership of it, so expiry alone is
// not enough and destruction is tested as well.
std::shared_ptr<SimEntity> SlotHeld(const std::weak_ptr<SimEntity>& weak) {
    std::shared_ptr<SimEntity> e = weak.lock();
    return e != nullptr && !e->Destroyed() ? e : nullptr;
}

} // namespace

// The host's Health is looked up once and kept as a plain pointer; it stays null for a host
// without one, and Tick then deals no damage.
void OccupantSlot::OnCreated(SimEntity& entity) {
    ConditionalComponentOf::OnCreated(entity);
    damageTarget_ = entity.GetOrDefault<Common::Health>();
}

// Unlike ReservedBy, this still returns an occupant that is dead but not destroyed, so code that
// needs a living one must test IsDead itself, as both halves of a release do.
std::shared_ptr<SimEntity> OccupantSlot::Occupant() const {
    return occupant_ != nullptr && !occupant_->Destroyed() ? occupant_ : nullptr;
}

std::shared_ptr<SimEntity> OccupantSlot::ReservedBy() const {
    std::shared_ptr<SimEntity> e = SlotHeld(reservedBy_);
    return e != nullptr && !e->IsDead() ? e : nullptr;
}

// Stores shared ownership, so the entity must already be owned by a shared_ptr. Flags, countdown
// and damage values are left as they are.
void OccupantSlot::SetOccupant(SimEntity* occupant) {
    occupant_ = occupant != nullptr ? occupant->shared_from_this() : nullptr;
}

bool OccupantSlot::TryAttach(SimEntity& host, SimEntity& attacker) {
    if (IsDisabled() || HasOccupant()) return false;
    const std::shared_ptr<SimEntity> holder = ReservedBy();
    // Asking again is harmless for the attacker that holds the reservation: it gets true without
    // raising the flag a second time. A holder that died or is gone reads as null here, so the
    // next attacker takes its place.
    if (holder != nullptr) return holder.get() == &attacker;
    reservedBy_ = attacker.weak_from_this();
    if (!Config().ReservedFlag.empty()) ObtainFlag(host, Config().ReservedFlag, reservedToken_);
    return true;
}

// Call it after SetOccupant: without an occupant the type flag is skipped. A type that TypeFlags
// does not list raises no flag of its own.
void OccupantSlot::GrantLinkedFlag(SimEntity& host) {
    if (!Config().LinkedFlag.empty()) ObtainFlag(host, Config().LinkedFlag, linkedToken_);
    if (const std::shared_ptr<SimEntity> occupant = Occupant(); occupant != nullptr)
        if (const std::string* flag = Config().TypeFlags.Find(occupant->DescriptorName()); flag != nullptr)
            ObtainFlag(host, *flag, typeToken_);
}

void OccupantSlot::Detach(SimEntity& host, SimEntity& attacker) { Detach(host, &attacker); }

void OccupantSlot::Detach(SimEntity& host, SimEntity* attacker) {
    // The form without an attacker ends a stay, not a reservation: reservedBy_ and its flag remain
    // untouched.
    if (attacker == nullptr) {
        GiveBackFlag(host, linkedToken_);
        GiveBackFlag(host, typeToken_);
        return;
    }
    // The weak reference is read directly instead of through ReservedBy, so an attacker that has
    // died meanwhile can still give back its reservation and lower the flag.
    if (reservedBy_.lock().get() != attacker) return;
    reservedBy_.reset();
    GiveBackFlag(host, reservedToken_);
}

void OccupantSlot::OnHostDamaged(SimEntity& host, const Common::DamageEvent& attack) {
    if (!HasOccupant()) return;
    // The kill test comes first: a kind in both sets kills.
    if (attack.Damage.Kinds().Overlaps(Config().KillDamageTypes))
        ReleaseOccupant(host, true, attack);
    else if (attack.Damage.Kinds().Overlaps(Config().EjectDamageTypes))
        ReleaseOccupant(host, false, attack);
}

void OccupantSlot::OnHostKilled(SimEntity& host, const Common::DamageEvent& attack) {
    if (!HasOccupant()) return;
    // One shared kind is enough to survive. With SurviveDamageTypes holding kinds A and B, a death
    // by B and C overlaps, so kill is false and the occupant comes out alive; a death by C alone
    // kills it.
    ReleaseOccupant(host, !attack.Damage.Kinds().Overlaps(SurviveDamageTypes), attack);
}

void OccupantSlot::Disposing(SimEntity& host) {
    // A host that goes without a kill must not take its occupant along.
    if (HasOccupant()) ReleaseOccupant(host, false, std::nullopt);
}

void OccupantSlot::ReleaseOccupant(SimEntity& host, bool kill, const std::optional<Common::DamageEvent>& attack) {
    const std::shared_ptr<SimEntity> occupant = Occupant();
    if (occupant == nullptr || occupant->IsDead()) return;
    for (OccupantExitNotify& notify : occupant->All<OccupantExitNotify>())
        notify.OccupantExiting(*occupant, host.CenterPosition());
    // The host may be gone by the frame end, so the task keeps it; the
    // attacker may be gone too, and is then credited as none.
    std::shared_ptr<SimEntity> kept = host.shared_from_this();
    std::weak_ptr<SimEntity> attacker;
    if (attack.has_value() && attack->Attacker != nullptr) attacker = attack->Attacker->weak_from_this();
    // The copied event still carries a plain attacker pointer that may be stale by the frame end,
    // so the task overwrites it from the weak reference before anything reads it.
    host.World().AddFrameEndTask([this, kept, kill, attack, attacker](SimulationWorld& world) {
        std::optional<Common::DamageEvent> now = attack;
        if (now.has_value()) now->Attacker = attacker.lock().get();
        FinishRelease(world, *kept, kill, now);
    });
}

void OccupantSlot::FinishRelease(SimulationWorld& world, SimEntity& host, bool kill,
                                 const std::optional<Common::DamageEvent>& attack) {
    const std::shared_ptr<SimEntity> occupant = Occupant();
    // Tested anew because the state may have changed since the task was queued. Of two releases in
    // one frame, the second finds the slot already emptied by the first and stops here.
    if (occupant == nullptr || occupant->IsDead() || occupant->InWorld()) return;
    world.AddEntity(*occupant);
    if (kill) {
        // A kill without a damage event names the host as the killer instead.
        if (attack.has_value())
            Common::KillEntity(*occupant, attack->Attacker, attack->Damage.Kinds());
        else
            Common::KillEntity(*occupant, &host);
    } else {
        // Factories are asked in turn and the first that returns an action wins; those that return
        // null are passed over.
        for (OccupantEjectActionFactory& factory : occupant->All<OccupantEjectActionFactory>())
            if (std::shared_ptr<EntityAction> action = factory.CreateEjectAction(*occupant); action != nullptr) {
                // Not queued: it runs before anything the occupant had in hand.
                occupant->QueueAction(false, std::move(action));
                break;
            }
    }
    Detach(host, nullptr);
    occupant_.reset();
    // These plain pointers came with the occupant that just left; kept, they would still be
    // counted when the next one damages the host.
    Effects.clear();
    OccupyingComponent = nullptr;
}

void OccupantSlot::Tick(SimEntity& host) {
    if (IsDisabled()) return;
    const std::shared_ptr<SimEntity> occupant = Occupant();
    if (occupant == nullptr) return;
    // With OccupantValue at 2 the ticks give 1, 0 and then -1, so the third one does the damage; a
    // starting value of 0 damages on the first tick. A disabled slot returns earlier, which pauses
    // the countdown instead of resetting it.
    if (--OccupantValue >= 0) return;
    std::vector<int32_t> percentages;
    percentages.reserve(Effects.size());
    for (const OccupantEffects* effect : Effects) percentages.push_back(effect->DamagePercentage());
    const int32_t amount = Common::ApplyPercentModifiers(DamageAmount, percentages);
    // The countdown restarts even when there is no Health to damage.
    OccupantValue = DamagePeriod;
    if (damageTarget_ != nullptr)
        damageTarget_->ApplyDamage(host, occupant.get(), DamageRecord(PeriodicDamageTypes, amount), false);
}

int32_t OccupantSlot::SlotSyncValue() const {
    SyncDigest digest;
    const std::shared_ptr<SimEntity> occupant = Occupant();
    const std::shared_ptr<SimEntity> holder = ReservedBy();
    // No occupant or no living reserver adds 0, so the digest takes the same number of values in
    // every state.
    digest.Add(occupant != nullptr ? static_cast<int32_t>(occupant->ID()) : 0);
    digest.Add(holder != nullptr ? static_cast<int32_t>(holder->ID()) : 0);
    digest.Add(OccupantValue).Add(linkedToken_).Add(reservedToken_).Add(typeToken_);
    return digest.Value();
}

const TypeInfo& OccupantSlot::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<OccupantSlot>("OccupantSlot")
                                      .Base<ConditionalComponent>()
                                      .Interface<SyncedComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<Common::DamageListener>()
                                      .Interface<Common::DeathListener>()
                                      .Interface<EntityDisposingListener>()
                                      .Property("SlotSyncValue", &OccupantSlot::SlotSyncValue)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
