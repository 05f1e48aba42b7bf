/*
 * Turns end points into text and back, with ports held to 0..65535 on both ways in. Parsing
 * reports bad input as nullopt, so the throwing constructor only ever receives a checked port from
 * it. Brackets decide the path: bracketed text must hold an IPv6 address, anything else is split
 * at a lone ':' or read as a bare address.
 */
#include "Veltor.Game/Network/Sockets/IpEndPoint.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

namespace {

std::optional<int32_t> ParsePortDigits(std::string_view text) {
    // Five characters cap the value at 99999, so the sum cannot overflow. "65536" passes here and
    // fails the range check below; "000080" is too long.
    if (text.empty() || text.size() > 5) return std::nullopt;
    int32_t port = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port > 65535) return std::nullopt;
    return port;
}

} // namespace

IpEndPoint::IpEndPoint(IpAddress address, int32_t port) : address_(address), port_(port) {
    if (port < 0 || port > 65535)
        throw ArgumentOutOfRangeError("port", fmt::format("The port {} is not in 0..65535.", port));
}

std::string IpEndPoint::ToString() const {
    if (address_.IsV4()) return fmt::format("{}:{}", address_.ToString(), port_);
    return fmt::format("[{}]:{}", address_.ToString(), port_);
}

std::optional<IpEndPoint> IpEndPoint::TryParse(std::string_view text) {
    std::string_view host = text;
    std::optional<int32_t> port = 0;
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // For "[::1]:80" close is 4, so host is "::1" and rest is ":80".
        host = text.substr(1, close - 1);
        std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return std::nullopt;
            port = ParsePortDigits(rest.substr(1));
        }
        std::optional<IpAddress> address = IpAddress::TryParse(host);
        if (!address || address->IsV4() || !port) return std::nullopt;
        return IpEndPoint(*address, *port);
    }
    // One ':' can only split an IPv4 address from its port; more make an
    // unbracketed IPv6 address without a port.
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos && text.find(':', colon + 1) == std::string_view::npos) {
        host = text.substr(0, colon);
        port = ParsePortDigits(text.substr(colon + 1));
    }
    std::optional<IpAddress> address = IpAddress::TryParse(host);
    if (!address || !port) return std::nullopt;
    return IpEndPoint(*address, *port);
}

} // namespace Veltor
