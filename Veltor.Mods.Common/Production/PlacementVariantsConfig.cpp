/*
 * Binds the Variants and Facings fields to their names in the type description and wraps the
 * config in a ConfiguredValues object for the entity.
 */
#include "Veltor.Mods.Common/Production/PlacementVariantsConfig.h"

#include "Veltor.Mods.Common/Placement/PlacementRuleConfigs.h"

namespace Veltor::Common {

// The context goes unused: the object is made from this config alone, not from the entity being
// built.
std::unique_ptr<Object> PlacementVariantsConfig::Create(EntityInitContext&) const {
    return std::make_unique<ConfiguredValues>(this);
}

const TypeInfo& PlacementVariantsConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PlacementVariantsConfig>("PlacementVariantsConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Variants", &PlacementVariantsConfig::Variants)
                                      .Field("Facings", &PlacementVariantsConfig::Facings)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
