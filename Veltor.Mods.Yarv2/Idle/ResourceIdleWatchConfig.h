#pragma once

// The rules of a gatherer that is restarted when it has stood idle too long
// with none of ResourceTypes within WatchRadius cells: every CheckInterval
// ticks of idleness count, and once they reach IdleThreshold (IdleLimit
// while a child of the gatherer still carries a load) its gathering starts
// again.
//
//     ResourceIdleWatch:
//         WatchRadius: 12
//         IdleThreshold: 250

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Mods.Yarv2/Contamination/BuiltInRuleNames.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class ResourceIdleWatchConfig final : public ComponentConfig, public RuleSetLoadedHook {
public:
    std::vector<std::string> ResourceTypes{BuiltInRuleNames::GatheredResources.begin(),
                                           BuiltInRuleNames::GatheredResources.end()};
    int32_t WatchRadius = 12;
    int32_t CheckInterval = 25;
    int32_t IdleThreshold = 250;
    int32_t IdleLimit = 750;

    // ContentError naming the entity type for a negative WatchRadius (a
    // circle the map cannot give).
    void Validate(std::string_view entityType) const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
