#pragma once

// An IP address and a port: where a socket connects. Unlike a
// NetworkEndpoint its host is already an address, and port 0 is allowed
// ("any port", as a parsed text without a port gives).

#include "Veltor.Game/Network/Sockets/IpAddress.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class IpEndPoint {
public:
    IpEndPoint() noexcept = default;
    // ArgumentOutOfRangeError for a port outside 0..65535.
    IpEndPoint(IpAddress address, int32_t port);

    const IpAddress& Address() const noexcept { return address_; }
    int32_t Port() const noexcept { return port_; }

    // "192.168.1.10:80", "[::1]:80".
    std::string ToString() const;

    // The text form above, or an address alone (port 0): "1.2.3.4",
    // "1.2.3.4:80", "::1", "[::1]", "[::1]:80". The port is decimal digits,
    // 0 to 65535.
    static std::optional<IpEndPoint> TryParse(std::string_view text);

    friend bool operator==(const IpEndPoint&, const IpEndPoint&) = default;

private:
    IpAddress address_;
    int32_t port_ = 0;
};

} // namespace Veltor
