/*
 * Creates the HostMendable component from its settings and registers both types, with the host
 * kinds and the heal amount override as loadable fields.
 */
#include "Veltor.Mods.Common/Movement/Docking/HostMendable.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<Object> HostMendableConfig::Create(EntityInitContext&) const {
    return std::make_unique<HostMendable>(*this);
}

const TypeInfo& HostMendableConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HostMendableConfig>("HostMendableConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Hosts", &HostMendableConfig::Hosts)
                                      .Field("HealAmountOverride", &HostMendableConfig::HealAmountOverride)
                                      .Creatable();
    return info;
}

const TypeInfo& HostMendable::StaticType() {
    // The interface is declared here as well as in the class, so that the type system knows the
    // component as a RepairHostSource.
    static const TypeInfo& info = TypeInfo::Describe<HostMendable>("HostMendable").Interface<RepairHostSource>();
    return info;
}

} // namespace Veltor::Common
