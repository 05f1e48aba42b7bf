/*
 * Checks a host and port on construction and formats them as text; unlike an IpEndPoint it refuses
 * port 0.
 */
#include "Veltor.Game/Network/Sockets/NetworkEndpoint.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

NetworkEndpoint::NetworkEndpoint(std::string host, int32_t port) : host_(std::move(host)), port_(port) {
    // The checks read the members, because the host parameter has already been moved from.
    if (host_.empty()) throw ArgumentError("An endpoint needs a host.", "host");
    if (port_ < 1 || port_ > 65535)
        throw ArgumentOutOfRangeError("port",
                                      fmt::format("The port {} of host '{}' is not in 1..65535.", port_, host_));
}

std::string NetworkEndpoint::ToString() const {
    if (host_.find(PortSeparator) != std::string::npos) return fmt::format("[{}]{}{}", host_, PortSeparator, port_);
    return fmt::format("{}{}{}", host_, PortSeparator, port_);
}

} // namespace Veltor
