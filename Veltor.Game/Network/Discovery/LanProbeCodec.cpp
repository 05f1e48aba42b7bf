/*
 * Builds and reads the two LAN probe datagrams and does the IPv4 arithmetic around them. Probe and
 * reply start with the same magic header, so TryParseReply checks a datagram against BuildProbe
 * before it reads the port, length and text behind it. Nothing is kept between calls except that
 * cached header.
 */
#include "Veltor.Game/Network/Discovery/LanProbeCodec.h"

#include "Veltor.Game/Network/Discovery/DiscoveryCodec.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor {

namespace {

// Reads two bytes unchecked; the caller makes sure both exist.
uint16_t LanProbeCodecReadBigEndian16(std::span<const uint8_t> data, std::size_t at) {
    return static_cast<uint16_t>((data[at] << 8) | data[at + 1]);
}

} // namespace

std::vector<uint8_t> LanProbeCodec::BuildProbe() { return DiscoveryCodec::MagicHeader(); }

std::vector<uint8_t> LanProbeCodec::BuildReply(uint16_t port, std::string_view message) {
    std::vector<uint8_t> reply = DiscoveryCodec::MagicHeader();
    // High byte first: port 5000 (0x1388) goes out as 13 88.
    reply.push_back(static_cast<uint8_t>(port >> 8));
    reply.push_back(static_cast<uint8_t>(port & 0xFF));
    const std::vector<uint8_t> text = DiscoveryCodec::EncodeText(message);
    reply.insert(reply.end(), text.begin(), text.end());
    return reply;
}

bool LanProbeCodec::TryParseReply(std::span<const uint8_t> datagram, const IpAddress& sender, IpEndPoint& endpoint,
                                  std::string& message) {
    endpoint = IpEndPoint();
    message.clear();
    static const std::vector<uint8_t> probe = BuildProbe();
    const std::size_t l = probe.size();
    // The 4 covers the port and length fields, so both reads below stay inside the datagram.
    if (datagram.size() < l + 4 || !std::equal(probe.begin(), probe.end(), datagram.begin())) return false;
    const uint16_t port = LanProbeCodecReadBigEndian16(datagram, l);
    // Port 0 is no game a client could join.
    if (port == 0) return false;
    const auto length = static_cast<int16_t>(LanProbeCodecReadBigEndian16(datagram, l + 2));
    // A length field of 0x8000 or more turns negative as int16 and is refused before the cast to
    // size_t could make it huge.
    if (length < 0 || datagram.size() < l + 4 + static_cast<std::size_t>(length)) return false;
    std::string_view text(reinterpret_cast<const char*>(datagram.data() + l + 4), static_cast<std::size_t>(length));
    if (!IsValidUtf8(text)) return false;
    endpoint = IpEndPoint(sender, port);
    message = text;
    return true;
}

std::string LanProbeCodec::KeyOf(const IpEndPoint& endpoint) { return endpoint.ToString(); }

bool LanProbeCodec::IsProbeKey(std::string_view key) {
    std::optional<IpEndPoint> endpoint = IpEndPoint::TryParse(key);
    // Comparing with the endpoint's own text keeps one spelling per endpoint.
    return endpoint && endpoint->ToString() == key;
}

std::vector<IpAddress> LanProbeCodec::SubnetHosts(const IpAddress& address, const IpAddress& mask, int32_t limit) {
    return DiscoveryCodec::SubnetHostAddresses(address, mask, limit);
}

IpAddress LanProbeCodec::BroadcastAddressOf(const IpAddress& address, const IpAddress& mask) {
    if (!address.IsV4() || !mask.IsV4())
        throw ArgumentError(
            fmt::format("A broadcast address needs IPv4 values, not {} and {}", address.ToString(), mask.ToString()),
            "address");
    std::array<uint8_t, 4> bytes{};
    for (std::size_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(address.Bytes()[i] | static_cast<uint8_t>(~mask.Bytes()[i]));
    return IpAddress::V4(bytes);
}

bool LanProbeCodec::IsPrivateAddress(const IpAddress& address) {
    if (!address.IsV4()) return false;
    const auto b = address.Bytes();
    // The mask 0xF0 keeps 16 to 31: 172.20 passes (20 & 0xF0 = 16), 172.32 does not.
    return b[0] == 10 || (b[0] == 172 && (b[1] & 0xF0) == 16) || (b[0] == 192 && b[1] == 168);
}

} // namespace Veltor
