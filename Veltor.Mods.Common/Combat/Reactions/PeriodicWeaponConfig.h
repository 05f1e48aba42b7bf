#pragma once

// Fires its weapons at the entity's centre at a fixed interval, the entity
// being the firer: InitialDelay ticks after creation (and after each time
// it is enabled again), then every Interval + 1 ticks. The second condition
// pauses it without touching the countdown.
//
//     PeriodicWeapon:
//         WeaponNames: Pulse, Spark
//         InitialDelay: 25
//         Interval: 50

#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor {
class WeaponDefinition;
}

namespace Veltor::Common {

class PeriodicWeaponConfig : public TwoConditionComponentConfig {
public:
    std::vector<std::string> WeaponNames;
    int32_t InitialDelay = 0;
    int32_t Interval = 1;

    // WeaponNames resolved, in order.
    const std::vector<const WeaponDefinition*>& Weapons() const noexcept { return weapons_; }
    void SetWeapons(std::vector<const WeaponDefinition*> weapons) { weapons_ = std::move(weapons); }

    // ContentError for a name the rules do not define.
    void ResolveWeapons(const RuleSet& rules);
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<const WeaponDefinition*> weapons_;
};

} // namespace Veltor::Common
