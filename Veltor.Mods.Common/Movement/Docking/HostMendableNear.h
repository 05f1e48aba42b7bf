/*
 * Hands out the config's set of host names through NearbyRepairHostSource and keeps no state of
 * its own beyond the config pointer.
 */
#pragma once

// The component of an entity that hosts mend from beside them.

#include "Veltor.Mods.Common/Movement/Docking/HostMendableNearConfig.h"
#include "Veltor.Mods.Common/Movement/Docking/ResupplyInterfaces.h"

#include "Veltor.Game/Support/Types/Object.h"

namespace Veltor::Common {

class HostMendableNear final : public Object, public NearbyRepairHostSource {
public:
    explicit HostMendableNear(const HostMendableNearConfig& config) : config_(&config) {}
    const std::set<std::string>& NearbyRepairHosts() const override { return config_->Hosts; }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Borrowed: the set returned by NearbyRepairHosts lives in this config too.
    const HostMendableNearConfig* config_;
};

} // namespace Veltor::Common
