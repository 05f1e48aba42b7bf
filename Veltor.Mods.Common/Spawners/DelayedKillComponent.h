#pragma once

// Kills its entity when a scheduled delay has run out: each kill holds a
// token of FlagName while pending and fires once its countdown has gone
// below zero (a delay of n fires on the (n + 1)th tick). When the kill
// modifiers of the entity and its owner bring the kill to 0 % or less, the
// kill is dropped and its token given back.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class KillModifier;

class DelayedKillComponentConfig final : public ConditionalComponentConfig {
public:
    std::string FlagName;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

struct PendingKill {
    // Held weakly: a destroyed attacker is not kept alive; the kill then
    // names no attacker.
    std::weak_ptr<SimEntity> Attacker;
    DamageKindSet DamageKinds;
    int32_t Token = NoFlagToken;
    int32_t RemainingTicks = 0;
};

class DelayedKillComponent final : public ConditionalComponent, public OwnerChangedListener, public TickingComponent {
public:
    explicit DelayedKillComponent(const DelayedKillComponentConfig& config)
        : ConditionalComponent(&config), config_(config) {}

    bool IsEnabled() const noexcept { return !IsDisabled(); }
    const std::vector<PendingKill>& PendingKills() const noexcept { return pendingKills_; }

    void Schedule(SimEntity& entity, SimEntity* attacker, int32_t delayTicks, DamageKindSet damageKinds);
    // Collects the kill modifiers of the entity, then of its owner's entity.
    void RefreshModifiers(SimEntity& entity);
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    void CollectModifiers(SimEntity& entity, const ParticipantObject* owner);

    const DelayedKillComponentConfig& config_;
    std::vector<PendingKill> pendingKills_;
    std::vector<KillModifier*> killModifiers_;
};

} // namespace Veltor::Common
