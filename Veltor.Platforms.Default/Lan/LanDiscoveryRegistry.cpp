/*
 * Passes the engine's registry calls on to the shared discovery service and turns a resolved
 * endpoint into text.
 */
#include "Veltor.Platforms.Default/Lan/LanDiscoveryRegistry.h"

#include "Veltor.Game/Network/Sockets/IpEndPoint.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Platforms.Default/Lan/LanDiscoveryService.h"

#include <utility>

namespace Veltor::Platforms {

LanDiscoveryRegistry::LanDiscoveryRegistry(std::shared_ptr<LanDiscoveryService> service)
    : service_(std::move(service)) {
    if (service_ == nullptr) throw ArgumentNullError("service");
}

// Copies the current list; the temporary shared pointer keeps it alive meanwhile, even if the
// service swaps in a new one.
std::vector<DiscoveredEntry> LanDiscoveryRegistry::Records() const { return *service_->Games(); }

DiscoveryRegistry::HandlerId LanDiscoveryRegistry::AddChanged(ChangedHandler handler) {
    return service_->AddChanged(std::move(handler));
}

void LanDiscoveryRegistry::RemoveChanged(HandlerId id) { service_->RemoveChanged(id); }

std::optional<std::string> LanDiscoveryRegistry::ResolveAddress(const std::string& key) {
    IpEndPoint endpoint;
    if (!service_->TryResolve(key, endpoint)) return std::nullopt;
    return endpoint.ToString();
}

} // namespace Veltor::Platforms
