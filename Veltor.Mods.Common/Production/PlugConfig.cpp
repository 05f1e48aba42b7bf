/*
 * Describes the config's one field, PlugType, to the type system and hands the config to an entity
 * as a ConfiguredValues object.
 */
#include "Veltor.Mods.Common/Production/PlugConfig.h"

#include "Veltor.Mods.Common/Placement/PlacementRuleConfigs.h"

namespace Veltor::Common {

// Nothing of the entity being made is read; only this config is passed on.
std::unique_ptr<Object> PlugConfig::Create(EntityInitContext&) const {
    return std::make_unique<ConfiguredValues>(this);
}

const TypeInfo& PlugConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PlugConfig>("PlugConfig")
                                      .Base<ComponentConfig>()
                                      .Field("PlugType", &PlugConfig::PlugType)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
