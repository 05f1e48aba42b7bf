/*
 * Builds the marker component and describes it and its config by name. ShareOfProviders counts
 * entities by the mere presence of this component, so Create takes nothing from the entity's
 * context.
 */
#include "Veltor.Mods.Common/Participants/ShareProvider.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<Object> ShareProviderConfig::Create(EntityInitContext&) const {
    return std::make_unique<ShareProvider>(this);
}

const TypeInfo& ShareProviderConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ShareProviderConfig>("ShareProviderConfig").Base<ComponentConfig>().Creatable();
    return info;
}

const TypeInfo& ShareProvider::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ShareProvider>("ShareProvider");
    return info;
}

} // namespace Veltor::Common
