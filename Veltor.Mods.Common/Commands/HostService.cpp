/*
 * Builds the components for mending at hosts and for exit waypoints from their configurations, and
 * describes the types involved. Each Create makes one component, and each StaticType builds its
 * description once and then returns the same object. The two mendable components read their host
 * sets straight from the configuration they were made from, so that configuration must outlive
 * them.
 */
#include "Veltor.Mods.Common/Commands/ExitWaypoints.h"
#include "Veltor.Mods.Common/Commands/HostMendable.h"
#include "Veltor.Mods.Common/Commands/HostMender.h"

namespace Veltor::Common {

std::unique_ptr<Object> HostMenderConfig::Create(EntityInitContext&) const {
    return std::make_unique<HostMender>(this);
}

const TypeInfo& HostMenderConfig::StaticType() {
    using C = HostMenderConfig;
    // The local static is initialised once, even when several threads make the first call
    // together. Members left out of this chain are not part of the description.
    static const TypeInfo& info = TypeInfo::Describe<C>("HostMenderConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("HealKinds", &C::HealKinds)
                                      .Field("StartSound", &C::StartSound)
                                      .Field("StartText", &C::StartText)
                                      .Field("DoneSound", &C::DoneSound)
                                      .Field("DoneText", &C::DoneText)
                                      .Field("ValuePercent", &C::ValuePercent)
                                      .Field("HealAmount", &C::HealAmount)
                                      .Field("StepInterval", &C::StepInterval)
                                      .Field("OwnerReward", &C::OwnerReward)
                                      .Creatable();
    return info;
}

const TypeInfo& HostMender::StaticType() {
    // Lists no fields, since the settings belong to HostMenderConfig, which describes them.
    static const TypeInfo& info = TypeInfo::Describe<HostMender>("HostMender").Base<ConditionalComponent>();
    return info;
}

std::unique_ptr<Object> HostMendableConfig::Create(EntityInitContext&) const {
    // The component stores the address of this object, so the configuration must neither move nor
    // be destroyed while the component lives.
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
    // HostMendable and HostMendableNear declare different interfaces, which keeps hosts to stand
    // on apart from hosts that work from beside the entity.
    static const TypeInfo& info =
        TypeInfo::Describe<HostMendable>("HostMendable").Interface<RepairHostSource>();
    return info;
}

std::unique_ptr<Object> HostMendableNearConfig::Create(EntityInitContext&) const {
    // Also keeps this configuration's address, under the same lifetime rule as HostMendable.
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

std::unique_ptr<Object> ExitWaypointsConfig::Create(EntityInitContext&) const {
    // Passes the cell list alone; the other components here receive their whole configuration.
    return std::make_unique<ExitWaypoints>(Cells);
}

const TypeInfo& ExitWaypointsConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ExitWaypointsConfig>("ExitWaypointsConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Cells", &ExitWaypointsConfig::Cells)
                                      .Creatable();
    return info;
}

const TypeInfo& ExitWaypoints::StaticType() {
    // Declares neither a base nor an interface, unlike the other components described here.
    static const TypeInfo& info = TypeInfo::Describe<ExitWaypoints>("ExitWaypoints");
    return info;
}

} // namespace Veltor::Common
