/*
 * Works out what the pause condition yields before any flag is set, and describes the
 * configuration's type and its condition field.
 */
#include "Veltor.Game/Simulation/PausableComponentConfig.h"

#include "Veltor.Game/Simulation/StateFlagTypes.h"
#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor {

void PausableComponentConfig::EvaluateDefaultConditions() {
    static const StateFlagLevels noFlags;
    // PausedWithNoFlags returns the stored result, so this has to run before a component is
    // constructed from the configuration.
    EvaluateDefaultCondition();
    pausedWithNoFlags_ = PauseCondition != nullptr && PauseCondition->Evaluate(noFlags);
}

const TypeInfo& PausableComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PausableComponentConfig>("PausableComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("PauseOnCondition", &PausableComponentConfig::PauseCondition);
    return info;
}

} // namespace Veltor
