#pragma once

// A router that forwards ports through UPnP: an internet gateway device and
// its WAN connection service. Found by SSDP discovery or read from a known
// description address.

#include "Veltor.Game/Network/Sockets/PortMappingDevice.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {

class UpnpRouter final : public PortMappingDevice {
public:
    static constexpr std::string_view KindName = "Upnp";

    // The gateway described at the address; null when the description
    // cannot be read or names no WAN connection service.
    static std::shared_ptr<UpnpRouter> FromDescription(const std::string& descriptionUrl);
    // Searches the local network for `searchMilliseconds` and takes the
    // first gateway with a WAN connection service; null when none answers.
    static std::shared_ptr<UpnpRouter> Discover(int32_t searchMilliseconds);

    ~UpnpRouter() override;
    UpnpRouter(const UpnpRouter&) = delete;
    UpnpRouter& operator=(const UpnpRouter&) = delete;

    // IoError naming the router's UPnP error code when it refuses.
    void CreateMapping(const PortMap& map) override;
    void DeleteMapping(const PortMap& map) override;
    // The gateway's control address.
    std::string Address() const override;
    std::string Kind() const override { return std::string(KindName); }
    // The local address the gateway is reached from, which mappings point at.
    const std::string& LocalAddress() const noexcept { return localAddress_; }

private:
    struct Handles;
    UpnpRouter(std::unique_ptr<Handles> handles, std::string localAddress);

    std::unique_ptr<Handles> handles_;
    std::string localAddress_;
};

} // namespace Veltor
