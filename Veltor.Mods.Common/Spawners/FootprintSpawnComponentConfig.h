#pragma once

// The settings of a structure that leaves entities on its footprint when it
// is sold (its crew, say):
//
//     FootprintSpawnComponent:
//         GuaranteedTypes: engineer
//         OptionalTypes: rifleman, rifleman, grenadier
//         ValuePercent: 40
//
// Each guaranteed type comes first, at most once, in random order, one a
// footprint cell. Then, while cells remain, random optional types whose
// cost (their TypeValueConfig value) the budget still covers: ValuePercent
// of the structure's value, scaled by its hit points, and none below
// MinimumHealthPercent of them. With Factions set, only owners of those
// factions get anything. Every type named must be an entity type of the
// rules.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {

class FootprintSpawnComponentConfig final : public ConditionalComponentConfig {
public:
    std::optional<std::vector<std::string>> OptionalTypes;
    std::vector<std::string> GuaranteedTypes;
    std::set<std::string> Factions;
    int32_t ValuePercent = 40;
    int32_t MinimumHealthPercent = 30;

    // ContentError naming the type for a name the rules have no entity
    // type of.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
