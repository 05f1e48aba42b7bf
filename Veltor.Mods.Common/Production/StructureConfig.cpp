/*
 * Describes a marker config without fields, so its presence on a descriptor is the whole setting.
 * The entity's own object is a ConfiguredValues that points back to this config.
 */
#include "Veltor.Mods.Common/Production/StructureConfig.h"

#include "Veltor.Mods.Common/Placement/PlacementRuleConfigs.h"

namespace Veltor::Common {

std::unique_ptr<Object> StructureConfig::Create(EntityInitContext&) const {
    return std::make_unique<ConfiguredValues>(this);
}

const TypeInfo& StructureConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<StructureConfig>("StructureConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
