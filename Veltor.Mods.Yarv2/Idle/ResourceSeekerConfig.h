#pragma once

// The rules of a gatherer that looks for resources by itself while it
// stands idle: every Interval ticks it searches the map (or the circle of
// SearchRadius cells around it) for the nearest reachable cell of one of
// ResourceTypes, goes there and starts gathering.
//
//     ResourceSeeker:
//         ResourceTypes: ore, gems
//         SearchRadius: 0
//         ScanRadius: 8
//         Interval: 125

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Mods.Yarv2/Contamination/BuiltInRuleNames.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class ResourceSeekerConfig final : public ComponentConfig, public RuleSetLoadedHook {
public:
    std::vector<std::string> ResourceTypes{BuiltInRuleNames::GatheredResources.begin(),
                                           BuiltInRuleNames::GatheredResources.end()};
    // Cells; 0 or less searches the whole map.
    int32_t SearchRadius = 0;
    // Cells around a found cell that are looked at for gatherable ones.
    int32_t ScanRadius = 8;
    int32_t Interval = 125;

    // ContentError naming the entity type for a negative ScanRadius (a
    // circle the map cannot give).
    void Validate(std::string_view entityType) const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
