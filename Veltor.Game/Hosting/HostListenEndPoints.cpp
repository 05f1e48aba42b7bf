/*
 * Turns the listen setting into the end points a host opens, and a listening end point into one
 * that the local player can connect to. The two unspecified addresses link both halves: they stand
 * for an empty setting and are what LocalJoinEndPoint replaces.
 */
#include "Veltor.Game/Hosting/HostListenEndPoints.h"

#include "Veltor.Game/Settings/ServerSettingsSection.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace Veltor {

namespace {

const IpAddress AnyV4 = IpAddress::V4({0, 0, 0, 0});
const IpAddress AnyV6 = IpAddress::V6({});

} // namespace

std::vector<IpEndPoint> HostListenEndPoints(const ServerSettingsSection& settings) {
    if (settings.ListenAddress.empty()) return {IpEndPoint(AnyV4, settings.Port), IpEndPoint(AnyV6, settings.Port)};
    std::string_view text = settings.ListenAddress;
    // An IPv6 address may be written in brackets: "[::1]" is parsed as "::1". The size check
    // leaves a bare "[]" as it is.
    if (text.size() > 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
    const std::optional<IpAddress> address = IpAddress::TryParse(text);
    if (!address)
        throw ArgumentError(fmt::format("The listen address '{}' is not an IPv4 or IPv6 address; leave it empty to "
                                        "listen on every network.",
                                        settings.ListenAddress),
                            "ListenAddress");
    return {IpEndPoint(*address, settings.Port)};
}

IpEndPoint LocalJoinEndPoint(const IpEndPoint& listening) {
    if (listening.Address() == AnyV4) return IpEndPoint(IpAddress::V4({127, 0, 0, 1}), listening.Port());
    if (listening.Address() == AnyV6) {
        std::array<uint8_t, 16> loopback{};
        loopback[15] = 1;
        return IpEndPoint(IpAddress::V6(loopback), listening.Port());
    }
    return listening;
}

} // namespace Veltor
