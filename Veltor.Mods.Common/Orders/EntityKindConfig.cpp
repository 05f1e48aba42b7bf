/*
 * Turns a declared kind into its component object and describes both types by name and field.
 */
#include "Veltor.Mods.Common/Orders/EntityKindConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<Object> EntityKindConfig::Create(EntityInitContext&) const {
    // The object keeps a pointer to this configuration, not a copy, so the configuration must
    // outlive it.
    return std::make_unique<EntityKind>(*this);
}

const TypeInfo& EntityKindConfig::StaticType() {
    using C = EntityKindConfig;
    static const TypeInfo& info =
        TypeInfo::Describe<C>("EntityKindConfig").Base<ComponentConfig>().Field("KindName", &C::KindName).Creatable();
    return info;
}

const TypeInfo& EntityKind::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EntityKind>("EntityKind");
    return info;
}

} // namespace Veltor::Common
