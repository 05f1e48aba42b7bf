/*
 * Turns typed text or a join link into a list of endpoints, and that list into socket addresses.
 * Parsing hands links to the join service and splits other text into host and port; no name is
 * looked up until ResolveAll asks a resolver.
 */
#include "Veltor.Game/Network/Sockets/EndpointList.h"

#include "Veltor.Game/Network/Sockets/HostNameResolver.h"
#include "Veltor.Game/Network/Discovery/ServiceFacade.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"

namespace Veltor {

EndpointList::EndpointList() {
    endpoints_.push_back(NetworkEndpoint(NetworkEndpoint::Unchecked{}, std::string(DefaultHost), 0));
}

EndpointList::EndpointList(std::vector<NetworkEndpoint> endpoints) : endpoints_(std::move(endpoints)) {
    if (endpoints_.empty()) throw ArgumentError("An endpoint list needs at least one endpoint.", "endpoints");
}

EndpointList EndpointList::CreateSingle(std::string host, int32_t port) {
    std::vector<NetworkEndpoint> endpoints;
    endpoints.emplace_back(std::move(host), port);
    return EndpointList(std::move(endpoints));
}

bool EndpointList::TryParse(std::string_view text, std::optional<EndpointList>& result) {
    result.reset();
    // A link's code may hold colons of its own: it is never split here.
    std::string code;
    // Links are tested first because the split at the last colon below could otherwise take part
    // of a code for a port.
    if (ServiceFacade::TryParseLink(text, code)) return ServiceFacade::TryResolve(code, result);
    if (text.empty()) return false;
    const std::size_t colon = text.rfind(':');
    // Both sides of the colon must hold something: ":80" and "host:" are refused here.
    if (colon == std::string_view::npos || colon == 0 || colon == text.size() - 1) return false;
    int32_t port = 0;
    if (!InvariantText::TryParseInt32(text.substr(colon + 1), port) || port < 1 || port > 65535) return false;
    std::string_view host = text.substr(0, colon);
    // The brackets only mark where an IPv6 host ends. "[::1]:80" splits into "[::1]" and 80, and
    // the host becomes "::1"; "[]:80" leaves an empty host, which the next check refuses.
    if (host.size() > 1 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host.empty()) return false;
    result = CreateSingle(std::string(host), port);
    return true;
}

// The temporary shared pointer lives until the whole call returns, so replacing the current
// resolver during a lookup does not destroy the one in use.
std::vector<IpEndPoint> EndpointList::ResolveAll() const { return ResolveAll(*HostNameResolver::Current()); }

std::vector<IpEndPoint> EndpointList::ResolveAll(const HostNameResolver& resolver) const {
    std::vector<IpEndPoint> resolved;
    for (const NetworkEndpoint& endpoint : endpoints_) {
        std::vector<IpAddress> addresses;
        try {
            addresses = resolver.Resolve(endpoint.Host());
        } catch (const Error&) {
            continue; // a host that cannot be found has nothing to try
        }
        // Two addresses for a host with port 80 give two end points, both with port 80. If every
        // entry fails, the result is empty.
        for (const IpAddress& address : addresses) resolved.emplace_back(address, endpoint.Port());
    }
    return resolved;
}

std::string EndpointList::ToString() const {
    std::string text;
    for (const NetworkEndpoint& endpoint : endpoints_) {
        if (!text.empty()) text += Separator;
        text += endpoint.ToString();
    }
    return text;
}

} // namespace Veltor
