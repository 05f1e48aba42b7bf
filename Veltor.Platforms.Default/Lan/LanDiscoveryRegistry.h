#pragma once

// The discovery service's browse records as the engine's discovery
// registry: its games, its change event and its key resolution.

#include "Veltor.Game/Network/Discovery/DiscoveryRegistry.h"

#include <memory>

namespace Veltor::Platforms {

class LanDiscoveryService;

class LanDiscoveryRegistry final : public DiscoveryRegistry {
public:
    explicit LanDiscoveryRegistry(std::shared_ptr<LanDiscoveryService> service);

    std::vector<DiscoveredEntry> Records() const override;
    HandlerId AddChanged(ChangedHandler handler) override;
    void RemoveChanged(HandlerId id) override;
    std::optional<std::string> ResolveAddress(const std::string& key) override;

private:
    std::shared_ptr<LanDiscoveryService> service_;
};

} // namespace Veltor::Platforms
