#pragma once

// Throws shots of each of its weapons at random points around the entity
// when the entity dies: per weapon a count from VolleyCount and one distance
// from VolleyDistance (each drawn from [minimum, maximum)), then per shot a
// direction and a facing of its own.
//
//     WeaponVolley:
//         WeaponNames: Debris, Sparks
//         VolleyCount: 3, 10
//         VolleyDistance: 2048, 5120

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor {
class WeaponDefinition;
}

namespace Veltor::Common {

class WeaponVolleyComponentConfig : public ConditionalComponentConfig {
public:
    std::vector<std::string> WeaponNames;
    // Minimum and maximum (exclusive).
    std::vector<int32_t> VolleyCount{3, 10};
    std::vector<int32_t> VolleyDistance{2048, 5120};

    const std::vector<const WeaponDefinition*>& Weapons() const noexcept { return weapons_; }
    void SetWeapons(std::vector<const WeaponDefinition*> weapons) { weapons_ = std::move(weapons); }

    // ContentError for a range of fewer than two values or a minimum above
    // its maximum, or a name the rules do not define.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<const WeaponDefinition*> weapons_;
};

} // namespace Veltor::Common
