#pragma once

// The endpoints under which one game host may be reached, tried in order;
// never empty. Not changed once made.

#include "Veltor.Game/Network/Sockets/IpEndPoint.h"
#include "Veltor.Game/Network/Sockets/NetworkEndpoint.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class HostNameResolver;

class EndpointList {
public:
    static constexpr std::string_view DefaultHost = "localhost";
    static constexpr std::string_view Separator = ", ";

    // The placeholder entry (DefaultHost, port 0).
    EndpointList();
    // ArgumentError for an empty list.
    explicit EndpointList(std::vector<NetworkEndpoint> endpoints);

    // A list of the one endpoint; the endpoint's errors for a bad host or port.
    static EndpointList CreateSingle(std::string host, int32_t port);

    // What a player types: "host:port", "[ipv6]:port" (the last ':' splits,
    // so "a:b::c:80" is host "a:b::c" and port 80), the port 1 to 65535 with
    // white space and a sign allowed; or a join link, which the registered
    // join service resolves. False, and no list, for anything else; never
    // raises.
    static bool TryParse(std::string_view text, std::optional<EndpointList>& result);

    std::span<const NetworkEndpoint> Endpoints() const noexcept { return endpoints_; }
    std::size_t Count() const noexcept { return endpoints_.size(); }

    // Every address of every entry, in entry order and in the order the
    // resolver gives them, each with the entry's port. An entry whose lookup
    // fails gives none: the caller sees only what can be tried.
    std::vector<IpEndPoint> ResolveAll() const;
    std::vector<IpEndPoint> ResolveAll(const HostNameResolver& resolver) const;

    // The entries' texts joined by Separator.
    std::string ToString() const;

    friend bool operator==(const EndpointList&, const EndpointList&) = default;

private:
    std::vector<NetworkEndpoint> endpoints_;
};

} // namespace Veltor
