/*
 * Gives the kinds list its type description and its per-entity object. The entity receives a
 * ConfiguredValues built on this config, which only points at the descriptor's data.
 */
#include "Veltor.Mods.Common/Production/ReplacesConfig.h"

#include "Veltor.Mods.Common/Placement/PlacementRuleConfigs.h"

namespace Veltor::Common {

std::unique_ptr<Object> ReplacesConfig::Create(EntityInitContext&) const {
    return std::make_unique<ConfiguredValues>(this);
}

// The text "Kinds" is the name the field is described under, so renaming the member alone leaves
// that name as it was.
const TypeInfo& ReplacesConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ReplacesConfig>("ReplacesConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Kinds", &ReplacesConfig::Kinds)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
