#pragma once

// Looks for a router that forwards ports, on a thread of its own: first a
// UPnP gateway, then a NAT-PMP one, handing each one found to the engine.
// The SSDP search and the default gateway are the local network's; both can
// be replaced by fixed addresses (a known gateway, or loopback in tests).

#include "Veltor.Game/Network/Sockets/PortMappingDevice.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace Veltor {

class RouterDiscovery final : public PortMappingDiscovery {
public:
    struct Options {
        bool UseUpnp = true;
        // Read this device description instead of searching by SSDP.
        std::optional<std::string> UpnpDescriptionUrl;
        int32_t UpnpSearchMilliseconds = 2000;
        bool UseNatPmp = true;
        // Ask this gateway instead of the default route's.
        std::optional<std::string> NatPmpGateway;
        std::chrono::milliseconds NatPmpDeadline{2000};
    };

    RouterDiscovery() : RouterDiscovery(Options{}) {}
    explicit RouterDiscovery(Options options) : options_(std::move(options)) {}
    // Waits for the search to end.
    ~RouterDiscovery() override;
    RouterDiscovery(const RouterDiscovery&) = delete;
    RouterDiscovery& operator=(const RouterDiscovery&) = delete;

    // InvalidOperationError when started twice.
    void Start(std::function<void(std::shared_ptr<PortMappingDevice>)> found) override;
    // From Start on, for the life of the discovery.
    bool IsRunning() const override { return started_.load(); }
    // Whether the search itself has ended.
    bool HasFinished() const noexcept { return finished_.load(); }

private:
    void Search(const std::function<void(std::shared_ptr<PortMappingDevice>)>& found);

    Options options_;
    std::atomic<bool> started_{false};
    std::atomic<bool> finished_{false};
    std::jthread thread_;
};

} // namespace Veltor
