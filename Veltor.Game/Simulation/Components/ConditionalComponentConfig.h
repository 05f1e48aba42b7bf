#pragma once

// The configuration base of components that are switched on and off by a
// condition over their entity's state flags. Without a condition the
// component is always enabled.
//
// The rules name the condition "FlagExpression"; the member is Condition so
// that derived classes can still name the FlagExpression type unqualified.

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"

#include <memory>

namespace Veltor {

class ConditionalComponentConfig : public ComponentConfig, public RuleSetLoadedHook {
public:
    std::shared_ptr<const FlagExpression> Condition;

    // The condition's value with no flag set; true without a condition.
    bool EnabledWithNoFlags() const noexcept { return enabledWithNoFlags_; }
    // Computes the values with no flag set; runs once the rules are loaded.
    virtual void EvaluateDefaultCondition();

    // The rules-loaded step. Configurations that check their own fields
    // override it, call this first and raise ContentError naming the field.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    // One empty table of levels, shared by every evaluation "with no flag set".
    static const FlagLevelTable& NoFlags();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    ConditionalComponentConfig() = default;
    explicit ConditionalComponentConfig(std::string instanceName) : ComponentConfig(std::move(instanceName)) {}

private:
    bool enabledWithNoFlags_ = true;
};

} // namespace Veltor
