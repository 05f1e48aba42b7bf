#pragma once

// The configuration base of components that are switched on and off by a
// condition over their entity's state flags. Without a condition the
// component is always enabled.

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>

namespace Veltor {

class ConditionalComponentConfig : public ComponentConfig {
public:
    std::shared_ptr<const FlagExpression> Condition;

    // The condition's value with no flag set; true without a condition.
    bool EnabledWithNoFlags() const noexcept { return enabledWithNoFlags_; }
    // Runs once the rules are loaded.
    void EvaluateDefaultCondition();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    ConditionalComponentConfig() = default;
    explicit ConditionalComponentConfig(std::string instanceName) : ComponentConfig(std::move(instanceName)) {}

private:
    bool enabledWithNoFlags_ = true;
};

} // namespace Veltor
