// Bytes as a received local-network announcement: the parsers never raise,
// a packet they accept is rebuilt byte for byte from what they read, and the
// announced game's port is always one a socket can use.

#include "Veltor.Game/Network/Discovery/DiscoveryCodec.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using Veltor::Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::span<const uint8_t> bytes(data, size);
    uint16_t port = 0;
    std::string payload;
    if (Veltor::DiscoveryCodec::TryParseAnnouncement(bytes, port, payload)) {
        std::vector<uint8_t> rebuilt = Veltor::DiscoveryCodec::BuildAnnouncement(port, payload);
        Check(rebuilt.size() == size && std::memcmp(rebuilt.data(), data, size) == 0);
    }

    Veltor::IpEndPoint game;
    if (Veltor::DiscoveryCodec::TryReadAnnouncedGame(bytes, Veltor::IpAddress::TryParse("127.0.0.1"), game, payload))
        Check(game.Port() >= 1 && game.Port() <= 65535);

    int32_t announced = 0;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (Veltor::DiscoveryCodec::TryGetAnnouncedPort(text, announced)) Check(announced >= 1 && announced <= 65535);
    return 0;
}
