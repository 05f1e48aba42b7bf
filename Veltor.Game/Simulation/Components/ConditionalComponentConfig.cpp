/*
 * Works out once, when the rules are loaded, whether a component would be enabled with no flag
 * set, and describes the condition field to the type system.
 */
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

const FlagLevelTable& ConditionalComponentConfig::NoFlags() {
    static const FlagLevelTable none;
    return none;
}

void ConditionalComponentConfig::EvaluateDefaultCondition() {
    enabledWithNoFlags_ = Condition == nullptr || Condition->Evaluate(NoFlags());
}

// An override that skips this base call leaves enabledWithNoFlags_ at its initial true, even where
// the condition is false without flags.
void ConditionalComponentConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner&) { EvaluateDefaultCondition(); }

const TypeInfo& ConditionalComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ConditionalComponentConfig>("ConditionalComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("FlagExpression", &ConditionalComponentConfig::Condition);
    return info;
}

} // namespace Veltor
