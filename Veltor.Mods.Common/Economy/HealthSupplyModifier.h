#pragma once

// Scales the entity's supply contribution by its remaining hit points in
// percent, and has the owner's balance read the contribution again whenever
// the entity is damaged or healed.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Economy/SupplyPercentModifier.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class Health;
class SupplyBalanceComponent;

class HealthSupplyModifierConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class HealthSupplyModifier final : public Object,
                                   public SupplyPercentModifier,
                                   public CreatedListener,
                                   public AddedToWorldListener,
                                   public OwnerChangedListener,
                                   public DamageListener {
public:
    // Hit points * 100 / maximum, truncated; 100 without health or with a
    // maximum of 0.
    int32_t Percentage() const override;

    SupplyBalanceComponent* Balance() const noexcept { return balance_; }

    void Created(SimEntity& entity) override;
    void AddedToWorld(SimEntity& entity) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;
    void OnDamaged(SimEntity& entity, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const Health* health_ = nullptr;
    SupplyBalanceComponent* balance_ = nullptr;
};

} // namespace Veltor::Common
