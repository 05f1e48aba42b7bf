// Bytes as a datagram arriving at the LAN probe: the first four bytes are the
// sender's address, the rest the datagram. The parser never raises, an
// accepted reply is rebuilt from what it read, its key is a probe key, and
// the beacon's table stays within its bounds.

#include "Veltor.Game/Network/Discovery/LanProbeCodec.h"
#include "Veltor.Platforms.Default/Lan/LanProbeBeacon.h"

#include "FuzzSupport.h"

#include <cstring>

using Veltor::Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    if (size < 4) return 0;
    // Bound to loopback and never started: nothing is sent.
    static Veltor::Platforms::LanProbeBeacon beacon(
        [](Veltor::Platforms::LanProbeBeacon&, Veltor::Platforms::LanProbeBeacon::Snapshot) {},
        [] { return Veltor::Platforms::ProbeTargets{}; }, {}, Veltor::IpAddress::V4({127, 0, 0, 1}));
    const Veltor::IpAddress sender = Veltor::IpAddress::V4({data[0], data[1], data[2], data[3]});
    std::span<const uint8_t> datagram(data + 4, size - 4);

    Veltor::IpEndPoint endpoint;
    std::string message;
    if (Veltor::LanProbeCodec::TryParseReply(datagram, sender, endpoint, message)) {
        Check(endpoint.Address() == sender);
        std::vector<uint8_t> rebuilt =
            Veltor::LanProbeCodec::BuildReply(static_cast<uint16_t>(endpoint.Port()), message);
        Check(rebuilt.size() <= datagram.size() && std::memcmp(rebuilt.data(), datagram.data(), rebuilt.size()) == 0);
        Check(Veltor::LanProbeCodec::IsProbeKey(Veltor::LanProbeCodec::KeyOf(endpoint)));
    }
    beacon.OnDatagram(datagram, sender);
    Check(beacon.Peers()->size() <= 64);
    return 0;
}
