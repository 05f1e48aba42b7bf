/*
 * Describes the settings class to the type system, tying each field's name to the member it stands
 * for. The description is built on the first call and the same object is returned afterwards, so a
 * member left out of the chain has no entry in it.
 */
#include "Veltor.Mods.Common/AI/AiDecisionDefaultsConfig.h"

namespace Veltor::Common {

const TypeInfo& AiDecisionDefaultsConfig::StaticType() {
    using C = AiDecisionDefaultsConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("AiDecisionDefaultsConfig")
                                      .Field("TargetTypes", &C::TargetTypes)
                                      .Field("IgnoredTypes", &C::IgnoredTypes)
                                      .Field("OrderName", &C::OrderName)
                                      .Field("ExcludedTargetTypes", &C::ExcludedTargetTypes)
                                      .Field("MinimumScore", &C::MinimumScore)
                                      .Field("CheckInterval", &C::CheckInterval)
                                      .Field("MaximumRange", &C::MaximumRange)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
