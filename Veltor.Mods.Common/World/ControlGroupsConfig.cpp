/*
 * Connects the group names from the rules to the component: Create builds it for the context's
 * world, and the type description exposes GroupNames as a field.
 */
#include "Veltor.Mods.Common/World/ControlGroupsConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/World/ControlGroups.h"

namespace Veltor::Common {

// The component copies the names, so it keeps no tie to this object.
std::unique_ptr<Object> ControlGroupsConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ControlGroups>(context.World(), *this);
}

const TypeInfo& ControlGroupsConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ControlGroupsConfig>("ControlGroupsConfig")
                                      .Base<ComponentConfig>()
                                      .Field("GroupNames", &ControlGroupsConfig::GroupNames)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
