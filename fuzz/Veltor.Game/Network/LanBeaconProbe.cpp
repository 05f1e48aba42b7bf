// Bytes as a datagram arriving at the LAN beacon, then as one arriving at
// the server list's probe (the first four bytes are the sender's address,
// the rest the datagram). The beacon answers exactly the probe of our type,
// with a reply the probe reads back; the probe's list stays within its cap.

#include "Veltor.Game/Network/Discovery/LanBeacon.h"
#include "Veltor.Game/Network/Discovery/LanProbeCodec.h"
#include "Veltor.Mods.Common/Server/LanDiscoveryProbe.h"

#include "FuzzSupport.h"

#include <algorithm>

using Veltor::Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    if (size < 4) return 0;
    // Bound to loopback and never started: nothing is sent.
    static Veltor::LanBeacon beacon(2048, {Veltor::IpAddress::V4({127, 0, 0, 1}), 0});
    static Veltor::Common::LanDiscoveryProbe probe([] {
        Veltor::Common::LanDiscoveryProbe::Options options;
        options.Endpoints = Veltor::Common::LanProbeEndpoints{};
        options.BindAddress = Veltor::IpAddress::V4({127, 0, 0, 1});
        return options;
    }());
    beacon.SetData("game");
    const Veltor::IpAddress sender = Veltor::IpAddress::V4({data[0], data[1], data[2], data[3]});
    std::span<const uint8_t> datagram(data + 4, size - 4);

    const std::vector<uint8_t> answer = beacon.AnswerTo(datagram);
    const std::vector<uint8_t> probeBytes = Veltor::LanProbeCodec::BuildProbe();
    Check(answer.empty() == !std::equal(datagram.begin(), datagram.end(), probeBytes.begin(), probeBytes.end()));
    if (!answer.empty()) {
        Veltor::IpEndPoint endpoint;
        std::string text;
        Check(Veltor::LanProbeCodec::TryParseReply(answer, sender, endpoint, text));
        Check(endpoint.Port() == 2048 && text == "game");
    }
    probe.OnDatagram(datagram, sender);
    Check(probe.Replies()->size() <= Veltor::Common::LanDiscoveryProbe::MaxReplies);
    return 0;
}
