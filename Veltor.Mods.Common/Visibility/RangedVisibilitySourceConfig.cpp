/*
 * Ties the ranged sight rules to the component they build and describes their fields to the type
 * system, so that a source can be set up from rule data.
 */
#include "Veltor.Mods.Common/Visibility/RangedVisibilitySourceConfig.h"

#include "Veltor.Mods.Common/Visibility/RangedVisibilitySource.h"

namespace Veltor::Common {

std::unique_ptr<Object> RangedVisibilitySourceConfig::Create(EntityInitContext&) const {
    return std::make_unique<RangedVisibilitySource>(*this);
}

const TypeInfo& RangedVisibilitySourceConfig::StaticType() {
    // The static reference makes the description run once, at the first call; later calls return
    // the same TypeInfo.
    static const TypeInfo& info = TypeInfo::Describe<RangedVisibilitySourceConfig>("RangedVisibilitySourceConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("MinRange", &RangedVisibilitySourceConfig::MinRange)
                                      .Field("Range", &RangedVisibilitySourceConfig::Range)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
