#pragma once

// A charged ability that is switched on and off instead of being fired
// once (see ToggledChargeTimer): while it is on, the stored charge drains
// by DrainPerTick hundredths of a tick each tick, and every provider of the
// key holds the state flag GrantedFlag. The two indicators are the texts
// the timer shows while the ability is on and while it is armed but off.

#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Tesk {

class ToggledPowerProviderConfig final : public Common::ChargedAbilityConfig {
public:
    ToggledPowerProviderConfig() : ChargedAbilityConfig("ToggledPowerProviderConfig") {}

    std::string RunningIndicator{"Running"};
    std::string ReadyIndicator{"Ready"};
    int32_t DrainPerTick = 100;
    std::string GrantedFlag;

    // ContentError naming DrainPerTick for a negative drain (the ability
    // would never switch itself off).
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    void CheckDrain(std::string_view owner) const;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
