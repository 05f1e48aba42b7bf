/*
 * Creates the component from its config and describes both types, the config with its Hosts field
 * and the component with the interface through which its hosts are asked for.
 */
#include "Veltor.Mods.Common/Movement/Docking/HostMendableNear.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<Object> HostMendableNearConfig::Create(EntityInitContext&) const {
    // The component keeps the address of this config, so the config must outlive it.
    return std::make_unique<HostMendableNear>(*this);
}

const TypeInfo& HostMendableNearConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HostMendableNearConfig>("HostMendableNearConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Hosts", &HostMendableNearConfig::Hosts)
                                      .Creatable();
    return info;
}

const TypeInfo& HostMendableNear::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<HostMendableNear>("HostMendableNear").Interface<NearbyRepairHostSource>();
    return info;
}

} // namespace Veltor::Common
