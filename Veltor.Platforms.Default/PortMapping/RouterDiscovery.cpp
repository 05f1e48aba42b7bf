/*
 * Runs the router search once on a background thread. Start launches it, and Search tries each
 * enabled protocol in turn, logging a failure so that the next one still gets its chance. The
 * callback runs on the search thread and may be called twice, once or not at all.
 */
#include "Veltor.Platforms.Default/PortMapping/RouterDiscovery.h"

#include "Veltor.Game/Network/Sockets/PortMapping.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"
#include "Veltor.Platforms.Default/PortMapping/NatPmpRouter.h"
#include "Veltor.Platforms.Default/PortMapping/UpnpRouter.h"

#include <fmt/format.h>

namespace Veltor {

// The thread uses this object's options and flags, so it must end before they go. Nothing cancels
// the search, so destruction can block for the rest of its network waits.
RouterDiscovery::~RouterDiscovery() {
    if (thread_.joinable()) thread_.join();
}

void RouterDiscovery::Start(std::function<void(std::shared_ptr<PortMappingDevice>)> found) {
    // The exchange lets one caller through even when two race, and the flag is never cleared, so
    // an ended search cannot be restarted.
    if (started_.exchange(true)) throw InvalidOperationError("The router search has already started.");
    thread_ = std::jthread([this, found = std::move(found)] {
        SetCurrentThreadName("Router search");
        Search(found);
        finished_ = true;
    });
}

void RouterDiscovery::Search(const std::function<void(std::shared_ptr<PortMappingDevice>)>& found) {
    // Catches the callback's errors apart from the search's own, so a device that could not be
    // taken is not logged as a failed search.
    const auto report = [&](std::shared_ptr<PortMappingDevice> device) {
        try {
            found(std::move(device));
        } catch (const std::exception& error) {
            WriteLogLine(PortMapping::LogChannel, fmt::format("The router found could not be taken: {}", error.what()));
        }
    };
    if (options_.UseUpnp) {
        try {
            std::shared_ptr<UpnpRouter> router = options_.UpnpDescriptionUrl
                                                     ? UpnpRouter::FromDescription(*options_.UpnpDescriptionUrl)
                                                     : UpnpRouter::Discover(options_.UpnpSearchMilliseconds);
            if (router) report(std::move(router));
        } catch (const std::exception& error) {
            WriteLogLine(PortMapping::LogChannel, fmt::format("The UPnP search failed: {}", error.what()));
        }
    }
    if (options_.UseNatPmp) {
        try {
            if (auto router = NatPmpRouter::Probe(options_.NatPmpGateway, options_.NatPmpDeadline))
                report(std::move(router));
        } catch (const std::exception& error) {
            WriteLogLine(PortMapping::LogChannel, fmt::format("The NAT-PMP search failed: {}", error.what()));
        }
    }
}

} // namespace Veltor
