#pragma once

// A router that forwards ports through NAT-PMP (RFC 6886), asked over UDP at
// its port 5351. Each request is answered or given up within the router's
// deadline.

#include "Veltor.Game/Network/Sockets/PortMappingDevice.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Veltor {

class NatPmpRouter final : public PortMappingDevice {
public:
    static constexpr std::string_view KindName = "Pmp";
    static constexpr std::chrono::milliseconds DefaultDeadline{2000};

    // The router at the gateway address (IPv4 text; none: the default
    // route's gateway), when it answers the public address request within
    // the deadline; else null.
    static std::shared_ptr<NatPmpRouter> Probe(const std::optional<std::string>& gateway,
                                               std::chrono::milliseconds deadline = DefaultDeadline);

    // IoError when the router refuses or does not answer in time.
    void CreateMapping(const PortMap& map) override;
    void DeleteMapping(const PortMap& map) override;
    // The gateway's address.
    std::string Address() const override { return gateway_; }
    std::string Kind() const override { return std::string(KindName); }
    // The public address the router reported.
    const std::string& PublicAddress() const noexcept { return publicAddress_; }

private:
    NatPmpRouter(std::string gateway, std::string publicAddress, std::chrono::milliseconds deadline);
    void RequestMapping(int32_t privatePort, int32_t publicPort, int32_t lifetime, std::string_view what);

    std::string gateway_;
    std::string publicAddress_;
    std::chrono::milliseconds deadline_;
    std::mutex lock_;
};

} // namespace Veltor
