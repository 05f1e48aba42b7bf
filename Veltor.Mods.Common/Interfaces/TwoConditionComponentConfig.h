#pragma once

// The configuration of components that watch a second flag condition beside
// the one that enables them. The second condition drives its own yes/no
// state (TwoConditionComponent::SecondConditionMet); without one that state
// is false for good.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <memory>

namespace Veltor::Common {

class TwoConditionComponentConfig : public ConditionalComponentConfig {
public:
    std::shared_ptr<const FlagExpression> SecondFlagExpression;

    // The second condition's value with no flag set; false without one (an
    // absent first condition counts as true, an absent second as false).
    bool SecondValueWithNoFlags() const noexcept { return secondValueWithNoFlags_; }

    // Both values with no flag set.
    void EvaluateDefaultConditions();
    void EvaluateDefaultCondition() override { EvaluateDefaultConditions(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    TwoConditionComponentConfig() = default;
    explicit TwoConditionComponentConfig(std::string instanceName)
        : ConditionalComponentConfig(std::move(instanceName)) {}

private:
    bool secondValueWithNoFlags_ = false;
};

} // namespace Veltor::Common
