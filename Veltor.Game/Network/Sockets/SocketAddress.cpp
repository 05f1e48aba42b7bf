/*
 * Translates end points to and from the system's socket structures, choosing the IPv4 or IPv6
 * layout by address kind. Address bytes are copied unchanged, while ports are swapped between host
 * and network order.
 */
#include "Veltor.Game/Network/Sockets/SocketAddress.h"

#include <netinet/in.h>

#include <array>
#include <cstring>

namespace Veltor {

SocketAddress ToSocketAddress(const IpEndPoint& endPoint) {
    // Starts zeroed, so the IPv6 flow and scope fields that are not set below stay 0.
    SocketAddress result;
    const auto bytes = endPoint.Address().Bytes();
    if (endPoint.Address().IsV4()) {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&result.storage);
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<uint16_t>(endPoint.Port()));
        std::memcpy(&v4->sin_addr, bytes.data(), 4);
        // The length is that of the family's own structure, not of the larger storage; bind and
        // connect receive it.
        result.length = sizeof(sockaddr_in);
    } else {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&result.storage);
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<uint16_t>(endPoint.Port()));
        std::memcpy(&v6->sin6_addr, bytes.data(), 16);
        result.length = sizeof(sockaddr_in6);
    }
    return result;
}

IpEndPoint FromSocketAddress(const sockaddr_storage& storage) {
    if (storage.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&storage);
        std::array<uint8_t, 4> bytes{};
        std::memcpy(bytes.data(), &v4->sin_addr, 4);
        return IpEndPoint(IpAddress::V4(bytes), ntohs(v4->sin_port));
    }
    // Each family other than AF_INET is read as IPv6, so callers must pass one of the two.
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&storage);
    std::array<uint8_t, 16> bytes{};
    std::memcpy(bytes.data(), &v6->sin6_addr, 16);
    return IpEndPoint(IpAddress::V6(bytes), ntohs(v6->sin6_port));
}

} // namespace Veltor
