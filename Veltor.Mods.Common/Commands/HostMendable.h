#pragma once

// The components of an entity that hosts mend: HostMendable names the host
// kinds (descriptor names) it is mended at, standing on them, and may heal
// its own amount a step; HostMendableNear names those that mend it from
// beside them.
//
//     HostMendable:
//         Hosts: repairpad
//         HealAmountOverride: 25

#include "Veltor.Mods.Common/Movement/Air/ResupplyInterfaces.h"
#include "Veltor.Mods.Common/Movement/Air/ServiceHostSources.h"

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Support/Object.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace Veltor::Common {

class HostMendableConfig final : public ComponentConfig {
public:
    std::set<std::string> Hosts;
    // Used when above 0.
    int32_t HealAmountOverride = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class HostMendable final : public Object, public RepairHostSource {
public:
    explicit HostMendable(const HostMendableConfig& config) : config_(&config) {}
    const HostMendableConfig& Config() const noexcept { return *config_; }
    const std::set<std::string>& RepairHosts() const override { return config_->Hosts; }
    int32_t HealAmountOverride() const noexcept { return config_->HealAmountOverride; }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const HostMendableConfig* config_;
};

class HostMendableNearConfig final : public ComponentConfig {
public:
    std::set<std::string> Hosts;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class HostMendableNear final : public Object, public NearbyRepairHostSource {
public:
    explicit HostMendableNear(const HostMendableNearConfig& config) : config_(&config) {}
    const std::set<std::string>& NearbyRepairHosts() const override { return config_->Hosts; }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const HostMendableNearConfig* config_;
};

} // namespace Veltor::Common
