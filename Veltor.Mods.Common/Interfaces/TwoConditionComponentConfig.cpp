/*
 * Works out what both conditions give while no flag is set and registers the configuration type
 * with its one added field.
 */
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

void TwoConditionComponentConfig::EvaluateDefaultConditions() {
    ConditionalComponentConfig::EvaluateDefaultCondition();
    // The null test comes first, so an absent second condition yields false and is never
    // dereferenced.
    secondValueWithNoFlags_ = SecondFlagExpression != nullptr && SecondFlagExpression->Evaluate(NoFlags());
}

const TypeInfo& TwoConditionComponentConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TwoConditionComponentConfig>("TwoConditionComponentConfig")
            .Base<ConditionalComponentConfig>()
            .Field("SecondFlagExpression", &TwoConditionComponentConfig::SecondFlagExpression);
    return info;
}

} // namespace Veltor::Common
