#pragma once

// What one entity adds to its owner's supply (a positive amount) or needs
// of it (a negative one), scaled by the entity's supply percent modifiers.
// It reports to the owner's balance as it enters and leaves the world and
// as it is enabled and disabled; the balance is taken again from the owner
// whenever the entity enters the world, so that a change of owner (which
// takes the entity out of the world and puts it back under the new owner)
// moves the contribution from the old balance to the new one once.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {

class SupplyBalanceComponent;
class SupplyPercentModifier;

class SupplyContributionComponentConfig final : public ConditionalComponentConfig {
public:
    // Positive: supply; negative: demand.
    int32_t Amount = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class SupplyContributionComponent final : public ConditionalComponent,
                                          public AddedToWorldListener,
                                          public RemovedFromWorldListener,
                                          public OwnerChangedListener {
public:
    explicit SupplyContributionComponent(const SupplyContributionComponentConfig& config)
        : ConditionalComponent(&config), config_(config) {}

    // The configured amount times the modifiers' percentages (the entity's
    // modifiers as they were at the first call). OverflowError when the
    // result leaves the int32 range.
    int32_t Amount();

    SupplyBalanceComponent* Balance() const noexcept { return balance_; }
    void SetBalance(SupplyBalanceComponent* balance) noexcept { balance_ = balance; }

    void AddedToWorld(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;
    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;

private:
    void Report(SimEntity& entity);

    const SupplyContributionComponentConfig& config_;
    SimEntity* entity_ = nullptr;
    std::optional<std::vector<const SupplyPercentModifier*>> modifiers_;
    SupplyBalanceComponent* balance_ = nullptr;
};

} // namespace Veltor::Common
