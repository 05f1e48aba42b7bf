/*
 * Caches the condition's result for an empty flag table, so that EnabledWithNoFlags need not
 * evaluate it.
 */
#include "Veltor.Game/Simulation/ConditionalComponentConfig.h"

#include "Veltor.Game/Simulation/StateFlagTypes.h"
#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor {

// Until this runs, EnabledWithNoFlags returns true even with a condition.
void ConditionalComponentConfig::EvaluateDefaultCondition() {
    static const StateFlagLevels noFlags;
    enabledWithNoFlags_ = Condition == nullptr || Condition->Evaluate(noFlags);
}

const TypeInfo& ConditionalComponentConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ConditionalComponentConfig>("ConditionalComponentConfig").Base<ComponentConfig>();
    return info;
}

} // namespace Veltor
