#pragma once

// The hit points of an entity (see HealthConfig). Every change goes through
// ApplyDamage, Kill or Revive, which scale incoming damage by the damage
// modifiers of the entity and of its owner's participant entity, classify
// the result into a DamageState and tell, in one DamageEvent and in this
// order, the entity's damage listeners, its owner's, the entity's state
// listeners (on a change of state), the attacker's and its owner's
// damage-dealt listeners, and on a death the entity's and the owner's death
// listeners; then the entity is destroyed (while DestroyOnDeath holds).
//
// The listener and modifier arrays are filed once when the entity is
// created (the owner's again on an owner change), in component order; only
// the attacker's side is looked up at the time of the hit.

#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/HealthSource.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Health/DamageState.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class HealthInit;
struct DamageEvent;

class Health final : public Object,
                     public HealthSource,
                     public CreatedListener,
                     public OwnerChangedListener,
                     public TickingComponent,
                     public SyncedComponent {
public:
    // The names of the death listeners' trace scopes start with these, the
    // entity's own and its owner's; the listener's class name follows.
    static constexpr std::string_view OwnDeathScopePrefix = "Health.OnKilled: ";
    static constexpr std::string_view OwnerDeathScopePrefix = "Health.OnKilled (owner): ";

    // The maximum is max(config HitPoints, 1); an init sets the start to
    // that maximum times its value / 100 (64-bit, truncated, cut to the
    // int32 range; a value above 100 starts above the maximum).
    Health(const HealthConfig* config, const HealthInit* init);

    const HealthConfig& Config() const noexcept { return *config_; }
    int32_t HitPoints() const noexcept { return hitPoints_; }
    // Stores the value as it stands: no clamping, nobody is told.
    void SetHitPoints(int32_t value) noexcept { hitPoints_ = value; }
    int32_t MaxHitPoints() const noexcept { return maxHitPoints_; }
    // What health bars show: falls smoothly, rises at once (see Tick).
    int32_t DisplayedHitPoints() const noexcept { return displayedHitPoints_; }
    void SetDisplayedHitPoints(int32_t value) noexcept { displayedHitPoints_ = value; }
    bool DestroyOnDeath() const noexcept { return destroyOnDeath_; }
    // The entity's owner, kept from its creation and every owner change
    // (null before): hashed here, since nearly everything that can change
    // hands has hit points.
    const ParticipantObject* EntityOwner() const noexcept { return owner_; }
    void SetDestroyOnDeath(bool value) noexcept { destroyOnDeath_ = value; }

    bool IsDead() const override { return hitPoints_ < 1; }
    int32_t DamageState() const override { return static_cast<int32_t>(State()); }
    Common::DamageState State() const noexcept { return ClassifyDamageState(hitPoints_, maxHitPoints_); }

    // Nothing for a dead entity. Unless ignoreModifiers, an amount of 1 or
    // more is scaled by the modifiers' percentages (one exact product,
    // truncated once); healing is never scaled. The hit points end in
    // 0..MaxHitPoints.
    void ApplyDamage(SimEntity& entity, SimEntity* attacker, const DamageRecord& damage, bool ignoreModifiers) override;
    // Removes max(MaxHitPoints, HitPoints) past the modifiers, so that an
    // entity started above its maximum dies as well.
    void Kill(SimEntity& entity, SimEntity* attacker, DamageKindSet kinds);
    // Only for a dead entity: back to the maximum, with an event of Amount
    // -MaxHitPoints from Wrecked to Intact for the damage and state
    // listeners and the source's side. No modifiers, no death listeners.
    void Revive(SimEntity& entity, SimEntity* source);

    void Created(SimEntity& entity) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void FillOwnerArrays(ParticipantObject* owner);
    void TellDamageListeners(SimEntity& entity, const DamageEvent& event);
    void TellAttackerSide(SimEntity& entity, const DamageEvent& event);
    void TellDeathListeners(SimEntity& entity, const DamageEvent& event);

    const HealthConfig* config_;
    const ParticipantObject* owner_ = nullptr;
    std::vector<DamageStateListener*> stateListeners_;
    std::vector<DamageListener*> damageListeners_;
    std::vector<DamageListener*> ownerDamageListeners_;
    std::vector<DamageModifier*> modifiers_;
    std::vector<DamageModifier*> ownerModifiers_;
    std::vector<DeathListener*> deathListeners_;
    std::vector<DeathListener*> ownerDeathListeners_;
    int32_t displayedHitPoints_ = 0;
    int32_t hitPoints_ = 0;
    int32_t maxHitPoints_ = 1;
    bool destroyOnDeath_ = true;
};

} // namespace Veltor::Common
