#include "Veltor.Mods.Common/Production/PriceConfig.h"

#include "Veltor.Mods.Common/Placement/PlacementRuleConfigs.h"

namespace Veltor::Common {

std::unique_ptr<Object> PriceConfig::Create(EntityInitContext&) const {
    return std::make_unique<ConfiguredValues>(this);
}

const TypeInfo& PriceConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PriceConfig>("PriceConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<CompanionConfig>()
                                      .Field("Cost", &PriceConfig::Cost)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
