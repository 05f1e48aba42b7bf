#pragma once

// The LAN probe's datagrams (16-bit fields big-endian):
//   probe: [uint16 n][n bytes of the beacon type]
//   reply: [uint16 n][n bytes of the beacon type][uint16 port][int16 m][m bytes of UTF-8 text]
// The reply names the game port the host advertises; its endpoint is the
// sender's address with that port. Bytes after the text are ignored. The
// beacon type is the announcement's magic text.

#include "Veltor.Game/Network/Sockets/IpAddress.h"
#include "Veltor.Game/Network/Sockets/IpEndPoint.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class LanProbeCodec {
public:
    static constexpr int32_t DiscoveryPort = 35891;

    static std::vector<uint8_t> BuildProbe();
    // ArgumentError for a text above 32767 bytes.
    static std::vector<uint8_t> BuildReply(uint16_t port, std::string_view message);
    // False for anything but a whole reply of our beacon type naming a port
    // other than 0, with valid UTF-8 text.
    static bool TryParseReply(std::span<const uint8_t> datagram, const IpAddress& sender, IpEndPoint& endpoint,
                              std::string& message);
    // The endpoint's text form; IsProbeKey accepts exactly such texts.
    static std::string KeyOf(const IpEndPoint& endpoint);
    // True for a text that parses as address:port and is that endpoint's
    // own text form. Service keys (three base64url parts) never do.
    static bool IsProbeKey(std::string_view key);
    // The host addresses of the address's subnet under the mask, at most
    // limit (see DiscoveryCodec::SubnetHostAddresses).
    static std::vector<IpAddress> SubnetHosts(const IpAddress& address, const IpAddress& mask, int32_t limit);
    // The broadcast address of the address's network under the mask.
    // ArgumentError unless both are IPv4.
    static IpAddress BroadcastAddressOf(const IpAddress& address, const IpAddress& mask);
    // 10/8, 172.16/12 and 192.168/16; false for IPv6 addresses.
    static bool IsPrivateAddress(const IpAddress& address);
};

} // namespace Veltor
