/*
 * Ties a flyer to the host kinds its settings list: the config creates the component, which looks
 * each host's descriptor name up in the config's own set.
 */
#include "Veltor.Mods.Common/Movement/Docking/DockHosts.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Common {

// The name must match exactly, and an empty set accepts no host.
bool DockHosts::Accepts(const SimEntity& host) const { return config_->Hosts.contains(host.DescriptorName()); }

const TypeInfo& DockHosts::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DockHosts>("DockHosts");
    return info;
}

// The component keeps a pointer to this config, so the config must outlive it.
std::unique_ptr<Object> DockHostsConfig::Create(EntityInitContext&) const { return std::make_unique<DockHosts>(*this); }

const TypeInfo& DockHostsConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DockHostsConfig>("DockHostsConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Hosts", &DockHostsConfig::Hosts)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
