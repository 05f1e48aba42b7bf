#pragma once

// Where a game host listens: a host name or address and a port.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Veltor {

class EndpointList;

class NetworkEndpoint {
public:
    // ArgumentError for an empty host, ArgumentOutOfRangeError for a port
    // outside 1..65535 (no socket can reach one above).
    NetworkEndpoint(std::string host, int32_t port);

    const std::string& Host() const noexcept { return host_; }
    int32_t Port() const noexcept { return port_; }

    // What stands between the host and the port in the text form; peers
    // read endpoints in this form.
    static constexpr char PortSeparator = ':';

    // "host:port"; a host holding ':' (an IPv6 address) is bracketed,
    // "[::1]:1234", so that the last ':' always splits off the port.
    std::string ToString() const;

    friend bool operator==(const NetworkEndpoint&, const NetworkEndpoint&) = default;

private:
    friend class EndpointList;
    struct Unchecked {};
    // Only the placeholder of an empty-handed EndpointList, which names no
    // port (0) until one is set.
    NetworkEndpoint(Unchecked, std::string host, int32_t port) : host_(std::move(host)), port_(port) {}

    std::string host_;
    int32_t port_;
};

} // namespace Veltor

template <>
struct std::hash<Veltor::NetworkEndpoint> {
    std::size_t operator()(const Veltor::NetworkEndpoint& e) const noexcept {
        return std::hash<std::string>()(e.Host()) * 31 + static_cast<std::size_t>(e.Port());
    }
};
