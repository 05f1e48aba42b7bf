#pragma once

// The host kinds a flyer may dock at, as its kind's settings give them.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Movement/Docking/DockHostsConfig.h"

#include <set>
#include <string>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class DockHosts final : public Object {
public:
    explicit DockHosts(const DockHostsConfig& config) : config_(&config) {}

    const std::set<std::string>& Hosts() const noexcept { return config_->Hosts; }
    // The host's kind is one of them.
    bool Accepts(const SimEntity& host) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const DockHostsConfig* config_;
};

} // namespace Veltor::Common
