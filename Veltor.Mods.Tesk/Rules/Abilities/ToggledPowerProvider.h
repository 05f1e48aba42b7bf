#pragma once

// An entity's share of a toggled ability: it feeds the ability's timer
// (which it creates for a new key as a ToggledChargeTimer) and, while the
// ability is switched on, holds the configured state flag on its entity.

#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/ToggledPowerProviderConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Tesk {

class ToggledPowerProvider final : public Common::ChargedAbility, public SyncedComponent {
public:
    ToggledPowerProvider(SimEntity& entity, const ToggledPowerProviderConfig& config)
        : ChargedAbility(entity, config), config_(&config) {}

    const ToggledPowerProviderConfig& ToggleConfig() const noexcept { return *config_; }
    bool SwitchedOn() const noexcept { return switchedOn_; }
    void SetSwitchedOn(bool value) noexcept { switchedOn_ = value; }

    // Grants the flag (once) and marks the provider on.
    void SwitchOn();
    // Gives the flag back and marks the provider off; nothing while off.
    void SwitchOff();

    std::unique_ptr<Common::ChargeTimer> CreateTimer(const std::string& key,
                                                     Common::ChargeTimerManager& manager) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ToggledPowerProviderConfig* config_;
    int32_t flagToken_ = NoFlagToken;
    bool switchedOn_ = false;
};

} // namespace Veltor::Tesk
