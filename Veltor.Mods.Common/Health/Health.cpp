/*
 * Keeps an entity's hit points and runs the sequence that follows a change: scale the damage,
 * store the new value, then tell the damage, state, attacker and death listeners in that order.
 * Created fills the cached listener lists and OwnerChanged refreshes the owner's share of them.
 * Listeners may call back in and change hit points or owner, so the later steps read the current
 * members again instead of trusting earlier values.
 */
#include "Veltor.Mods.Common/Health/Health.h"

#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace Veltor::Common {

namespace {

// Clears first, so a null entity leaves an empty list rather than the old one. The pointers are
// borrowed from the entity's components.
template <class T>
void Collect(const SimEntity* entity, std::vector<T*>& into) {
    into.clear();
    if (entity == nullptr) return;
    for (T& item : entity->All<T>()) into.push_back(&item);
}

SimEntity* ParticipantEntityOf(const ParticipantObject* owner) {
    return owner == nullptr ? nullptr : owner->ParticipantEntity();
}

int32_t HealthClampToInt32(int64_t value) noexcept {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The class name of a listener, for its trace scope.
template <class I>
std::string_view ListenerName(I* listener) {
    // A cast across to another base of the same component; it gives null when the listener is not
    // an Object, and the name is then a question mark.
    const Object* object = dynamic_cast<const Object*>(listener);
    return object == nullptr ? std::string_view("?") : std::string_view(object->Type().Name());
}

} // namespace

Health::Health(const HealthConfig* config, const HealthInit* init) : config_(config) {
    // At least 1, so a full entity never counts as dead and Kill always has a positive amount to
    // deal.
    maxHitPoints_ = std::max(config->HitPoints, 1);
    hitPoints_ = maxHitPoints_;
    // The initial value is a percentage: 50 of 300 gives 150. The product is taken in 64 bits and
    // cut to the int32 range only, not to the maximum, so 150 percent of 300 starts at 450.
    if (init != nullptr) hitPoints_ = HealthClampToInt32(static_cast<int64_t>(maxHitPoints_) * init->Value() / 100);
    displayedHitPoints_ = hitPoints_;
}

void Health::Created(SimEntity& entity) {
    owner_ = entity.Owner();
    Collect(&entity, stateListeners_);
    Collect(&entity, damageListeners_);
    Collect(&entity, modifiers_);
    Collect(&entity, deathListeners_);
    FillOwnerArrays(entity.Owner());
}

void Health::OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject* newOwner) {
    // The entity's own lists stay as they are; only the three owner lists depend on the owner.
    owner_ = newOwner;
    FillOwnerArrays(newOwner);
}

void Health::FillOwnerArrays(ParticipantObject* owner) {
    const SimEntity* ownerEntity = ParticipantEntityOf(owner);
    Collect(ownerEntity, ownerDamageListeners_);
    Collect(ownerEntity, ownerModifiers_);
    Collect(ownerEntity, ownerDeathListeners_);
}

// Negative amounts heal and skip the modifiers. The event carries the scaled amount, not the
// points really lost: 100 damage to an entity with 40 left is still reported as 100.
void Health::ApplyDamage(SimEntity& entity, SimEntity* attacker, const DamageRecord& incoming, bool ignoreModifiers) {
    // The dead take neither damage nor healing here; Revive is the way back. This also stops a
    // listener's nested call from killing the entity a second time while it stands at 0.
    if (hitPoints_ < 1) return;
    // Has to be read before the hit points change, for the event and for the state test below.
    const Common::DamageState previous = State();

    DamageRecord damage = incoming;
    const std::size_t modifierCount = modifiers_.size() + ownerModifiers_.size();
    if (!ignoreModifiers && incoming.Amount() >= 1 && modifierCount > 0) {
        // Most entities carry a handful of modifiers: no allocation for them.
        std::array<int32_t, 16> fixed; // filled as far as count
        std::vector<int32_t> many;
        // many stays empty unless the fixed buffer is too small, and the next line uses that to
        // choose between them.
        if (modifierCount > fixed.size()) many.resize(modifierCount);
        int32_t* percents = many.empty() ? fixed.data() : many.data();
        std::size_t count = 0;
        // The bounds hold the count within the buffer should a modifier change the owner.
        for (std::size_t i = 0; i < modifiers_.size() && count < modifierCount; ++i)
            if (const int32_t p = modifiers_[i]->DamagePercent(attacker, incoming); p != 100) percents[count++] = p;
        for (std::size_t i = 0; i < ownerModifiers_.size() && count < modifierCount; ++i)
            if (const int32_t p = ownerModifiers_[i]->DamagePercent(attacker, incoming); p != 100)
                percents[count++] = p;
        // A product beyond the int32 range deals the largest amount (and
        // kills) rather than stop the world tick.
        if (count > 0) {
            const std::span<const int32_t> scaled(percents, count);
            // The kinds are kept; only the amount is scaled.
            damage = DamageRecord(incoming.Kinds(), SaturatingPercentModifiers(incoming.Amount(), scaled));
        }
    }

    // The difference is taken in 64 bits and held between 0 and the maximum. With a maximum of 300
    // and 40 left, damage of 100 gives 0 and healing of 500 gives 300.
    hitPoints_ =
        static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(hitPoints_) - damage.Amount(), 0, maxHitPoints_));

    const DamageEvent event{damage, attacker, State(), previous};
    TellDamageListeners(entity, event);
    // Compares the state as it is now, after the damage listeners ran, whereas the event keeps the
    // one from before them.
    if (State() != previous)
        for (std::size_t i = 0; i < stateListeners_.size(); ++i)
            stateListeners_[i]->OnDamageStateChanged(entity, event);
    TellAttackerSide(entity, event);

    // Listeners may have changed the hit points; only a death that stands
    // now counts.
    if (hitPoints_ != 0) return;
    TellDeathListeners(entity, event);
    // A death listener may already have disposed of the entity, hence the second test.
    if (destroyOnDeath_ && !entity.Disposed()) entity.Destroy();
}

void Health::Kill(SimEntity& entity, SimEntity* attacker, DamageKindSet kinds) {
    // Takes the larger of the two because the hit points can start above the maximum. Skipping the
    // modifiers keeps them from reducing the blow.
    ApplyDamage(entity, attacker, DamageRecord(kinds, std::max(maxHitPoints_, hitPoints_)), true);
}

// Writes the hit points directly, since ApplyDamage turns away an entity at 0. The event shows the
// gain as negative damage. The state listeners are told without a test, as the step from Wrecked
// to full is always a change.
void Health::Revive(SimEntity& entity, SimEntity* source) {
    if (hitPoints_ >= 1) return;
    hitPoints_ = maxHitPoints_;
    const DamageEvent event{DamageRecord(DamageKindSet(), -maxHitPoints_), source, State(),
                            Common::DamageState::Wrecked};
    TellDamageListeners(entity, event);
    for (std::size_t i = 0; i < stateListeners_.size(); ++i) stateListeners_[i]->OnDamageStateChanged(entity, event);
    TellAttackerSide(entity, event);
}

void Health::TellDamageListeners(SimEntity& entity, const DamageEvent& event) {
    // By index: a listener may change the owner, which refills the owner's array.
    for (std::size_t i = 0; i < damageListeners_.size(); ++i) damageListeners_[i]->OnDamaged(entity, event);
    // If one of the entity's own listeners changed the owner, this loop already runs over the new
    // owner's list.
    for (std::size_t i = 0; i < ownerDamageListeners_.size(); ++i) ownerDamageListeners_[i]->OnDamaged(entity, event);
}

void Health::TellAttackerSide(SimEntity& entity, const DamageEvent& event) {
    SimEntity* attacker = event.Attacker;
    // An attacker that is dead or out of the world silences its owner's listeners too, not just
    // its own.
    if (!config_->NotifyAttacker || attacker == nullptr || !attacker->InWorld() || attacker->IsDead()) return;
    // A local list, so nested damage set off by a listener cannot disturb this loop.
    std::vector<DamageDealtListener*> listeners;
    Collect(attacker, listeners);
    for (DamageDealtListener* l : listeners) l->OnDamageDealt(*attacker, entity, event);
    // The world entity deals damage too (terrain) and may have no owner.
    Collect(ParticipantEntityOf(attacker->Owner()), listeners);
    for (DamageDealtListener* l : listeners) l->OnDamageDealt(*attacker, entity, event);
}

void Health::TellDeathListeners(SimEntity& entity, const DamageEvent& event) {
    const auto id = static_cast<int64_t>(entity.ID());
    // Takes the list by reference and reads its size on each pass, so a refill during a call is
    // noticed.
    auto tell = [&](std::string_view prefix, const std::vector<DeathListener*>& listeners) {
        for (std::size_t i = 0; i < listeners.size(); ++i) {
            DeathListener* listener = listeners[i];
            // Declared before the scope, so the text is still alive when the scope ends.
            std::string name(prefix);
            name += ListenerName(listener);
            TraceScopeHandle scope = TraceEventRing::BeginScopeWithArgs(TraceCategory::ComponentCalls, name, id, 0);
            listener->OnKilled(entity, event);
        }
    };
    tell(OwnDeathScopePrefix, deathListeners_);
    tell(OwnerDeathScopePrefix, ownerDeathListeners_);
}

void Health::Tick(SimEntity&) {
    // After a loss the shown value closes a third of the gap per tick: from 400 towards 100 it
    // goes to 300, then 233. Truncation lets it arrive, as 101 becomes 100. A gain is shown at
    // once.
    if (hitPoints_ < displayedHitPoints_)
        displayedHitPoints_ = static_cast<int32_t>(
            (static_cast<int64_t>(hitPoints_) + 2 * static_cast<int64_t>(displayedHitPoints_)) / 3);
    else
        displayedHitPoints_ = hitPoints_;
}

const TypeInfo& Health::StaticType() {
    // The hit points and the owner are marked as synced; the displayed value is offered only as a
    // property, without that mark.
    static const TypeInfo& info =
        TypeInfo::Describe<Health>("Health")
            .Interface<HealthSource>()
            .Interface<CreatedListener>()
            .Interface<OwnerChangedListener>()
            .Interface<TickingComponent>()
            .Interface<SyncedComponent>()
            // Hashed as fields: read in place, every frame.
            .NonPublicField("hitPoints", &Health::hitPoints_)
            .Synced()
            .NonPublicField("owner", &Health::owner_)
            .Synced()
            .Property("HitPoints", &Health::HitPoints, &Health::SetHitPoints)
            .Property("DisplayedHitPoints", &Health::DisplayedHitPoints, &Health::SetDisplayedHitPoints)
            .Property("MaxHitPoints", &Health::MaxHitPoints);
    return info;
}

} // namespace Veltor::Common
