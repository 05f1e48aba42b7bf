/*
 * Tells which hosts an entity can be mended on and how much a step heals it, answering both
 * straight from the config it was built with.
 */
#pragma once

// The component of an entity that hosts mend while it stands on them.

#include "Veltor.Mods.Common/Movement/Docking/HostMendableConfig.h"
#include "Veltor.Mods.Common/Movement/Docking/ServiceHostSources.h"

#include "Veltor.Game/Support/Types/Object.h"

namespace Veltor::Common {

class HostMendable final : public Object, public RepairHostSource {
public:
    explicit HostMendable(const HostMendableConfig& config) : config_(&config) {}
    const HostMendableConfig& Config() const noexcept { return *config_; }
    const std::set<std::string>& RepairHosts() const override { return config_->Hosts; }
    int32_t HealAmountOverride() const noexcept { return config_->HealAmountOverride; }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Borrowed, not owned, and set from a reference, so it is never null; the config has to
    // outlive the component.
    const HostMendableConfig* config_;
};

} // namespace Veltor::Common
