// Bytes as a client's stream to the host's packet cutter, in pieces the
// first byte chooses. The harness frames the same bytes itself as it goes
// ([int32 size][int32 frame][size - 4 payload bytes], the limit of a network
// host): the cutter gives exactly the packets the stream completes, in
// order and with their frames and payloads; it holds just the bytes of the
// packet under way (those after a header it has read, all of a header not
// yet whole); and after a refused header it keeps nothing.

#include "Veltor.Game/Hosting/ClientStreamCutter.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using Veltor::Fuzzing::Check;

constexpr int64_t Limit = 131072;

int32_t Int32At(const uint8_t* bytes) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[i];
    return static_cast<int32_t>(value);
}

// The framing of the stream up to some byte.
struct Framing {
    const uint8_t* Stream = nullptr;
    // Where the packet under way begins.
    std::size_t At = 0;
    bool Refused = false;

    // Moves on to `end`, handing out every packet completed before it;
    // returns the bytes the cutter should hold.
    template <class Complete>
    std::size_t Advance(std::size_t end, Complete&& complete) {
        while (!Refused && end - At >= 8) {
            const int64_t length = static_cast<int64_t>(Int32At(Stream + At)) - 4;
            if (length < 0 || length > Limit) {
                Refused = true;
                break;
            }
            if (end - At - 8 < static_cast<std::size_t>(length)) return end - At - 8;
            complete(Int32At(Stream + At + 4), Stream + At + 8, static_cast<std::size_t>(length));
            At += 8 + static_cast<std::size_t>(length);
        }
        return Refused ? 0 : end - At;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t piece = 1 + data[0] % 64;
    const uint8_t* stream = data + 1;
    const std::size_t length = size - 1;
    Veltor::ClientStreamCutter cutter(static_cast<int32_t>(Limit));
    std::vector<Veltor::ClientStreamCutter::Packet> packets;
    Framing framing{stream};
    std::size_t checked = 0;
    for (std::size_t position = 0; position < length; position += piece) {
        const std::size_t end = std::min(length, position + piece);
        const bool usable = cutter.Append(std::span<const uint8_t>(stream + position, end - position), packets);
        const std::size_t pending = framing.Advance(end, [&](int32_t frame, const uint8_t* payload, std::size_t bytes) {
            Check(checked < packets.size());
            const Veltor::ClientStreamCutter::Packet& packet = packets[checked++];
            Check(packet.Frame == frame);
            Check(packet.Payload.size() == bytes && std::equal(payload, payload + bytes, packet.Payload.begin()));
        });
        Check(checked == packets.size());
        Check(usable == !framing.Refused);
        Check(cutter.Pending() == pending);
        if (!usable) break;
    }
    return 0;
}
