#pragma once

// Holds a state flag on its entity while the owner's supply outage runs,
// and shows how much of the outage is left as a yellow bar. The owner's
// balance brings every such component up to date when an outage starts and
// when it ends; a disabled component never holds its flag.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ProgressDisplay.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class SupplyBalanceComponent;

class SupplyOutageFlagComponentConfig final : public ConditionalComponentConfig {
public:
    std::string FlagName;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class SupplyOutageFlagComponent final : public ConditionalComponent,
                                        public AddedToWorldListener,
                                        public RemovedFromWorldListener,
                                        public OwnerChangedListener,
                                        public ProgressDisplay {
public:
    static constexpr ArgbColor BarColour = ArgbColor(0xFFFFFF00u);

    explicit SupplyOutageFlagComponent(const SupplyOutageFlagComponentConfig& config)
        : ConditionalComponent(&config), config_(config) {}

    int32_t Token() const noexcept { return token_; }
    SupplyBalanceComponent* Balance() const noexcept { return balance_; }

    // Holds the flag (once) while enabled and the outage runs, else gives
    // it back.
    void Update(SimEntity& entity);
    // The share of the outage still to run; 0 while disabled or without an
    // outage.
    float OutageFraction() const noexcept;

    float ProgressFraction() const override { return OutageFraction(); }
    ArgbColor ProgressColour() const override { return BarColour; }
    float ProgressSecondValue() const override { return 0.0f; }
    bool ProgressFlag() const override { return false; }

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
    const SupplyOutageFlagComponentConfig& config_;
    SupplyBalanceComponent* balance_ = nullptr;
    int32_t token_ = NoFlagToken;
};

} // namespace Veltor::Common
