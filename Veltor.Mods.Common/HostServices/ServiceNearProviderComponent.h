#pragma once

// Sends a damaged entity within the configured distance of an allied
// service host, to be mended there.

#include "Veltor.Mods.Common/HostServices/ServiceHostCommandBase.h"
#include "Veltor.Mods.Common/HostServices/ServiceNearProviderComponentConfig.h"

#include <string_view>

namespace Veltor::Common {

class ServiceNearProviderComponent final : public ServiceHostCommandBase {
public:
    static constexpr std::string_view Command = "RepairNear";

    ServiceNearProviderComponent(const ServiceNearProviderComponentConfig& config, const SimEntity& entity);

    const ServiceNearProviderComponentConfig& Config() const noexcept { return *config_; }
    // The entity's damage state is above undamaged.
    bool NeedsRepair() const;
    bool NeedsService() const override { return NeedsRepair(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ServiceNearProviderComponentConfig* config_;
    const SimEntity* entity_;
};

} // namespace Veltor::Common
