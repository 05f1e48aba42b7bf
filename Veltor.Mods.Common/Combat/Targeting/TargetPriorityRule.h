#pragma once

// The runtime side of a TargetPriorityRuleConfig: only its configuration
// and whether its condition enables it now.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/TargetPriorityRuleConfig.h"

namespace Veltor::Common {

class TargetPriorityRule final : public ConditionalComponent {
public:
    explicit TargetPriorityRule(const TargetPriorityRuleConfig* config)
        : ConditionalComponent(config), config_(config) {}
    const TargetPriorityRuleConfig& RuleConfig() const noexcept { return *config_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const TargetPriorityRuleConfig* config_;
};

} // namespace Veltor::Common
