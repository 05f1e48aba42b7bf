#pragma once

// Sends an entity that is damaged, or whose ammunition pools are not all
// full, up to an allied service host (half a cell away) to be repaired and
// rearmed there. Flyers (descriptors with an AirMoverConfig) are served by
// their landing orders instead: they neither offer nor resolve the command.

#include "Veltor.Mods.Common/HostServices/ServiceHostCommandBase.h"
#include "Veltor.Mods.Common/HostServices/ServiceHostCommandConfig.h"

namespace Veltor {
class HealthSource;
}

namespace Veltor::Common {

class ReloadAtHost;

class ServiceHostCommandComponent final : public ServiceHostCommandBase, public CreatedListener {
public:
    static constexpr int32_t CloseEnough = 512;

    explicit ServiceHostCommandComponent(const ServiceHostCommandConfig& config);

    const ServiceHostCommandConfig& Config() const noexcept { return *config_; }
    bool IsExcluded() const noexcept { return excluded_; }

    // The health component's damage state is above undamaged.
    bool NeedsRepair() const;
    // Some ammunition pool holds other than its capacity.
    bool NeedsReload() const;
    bool NeedsService() const override { return NeedsRepair() || NeedsReload(); }

    // Takes the health component (a content error without one), the
    // optional pools and the excluded flag.
    void Created(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Excluded() const override { return excluded_; }

private:
    const ServiceHostCommandConfig* config_;
    const HealthSource* health_ = nullptr;
    const ReloadAtHost* reload_ = nullptr;
    bool excluded_ = false;
};

} // namespace Veltor::Common
