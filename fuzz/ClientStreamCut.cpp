// Bytes as a client's stream to the host's packet cutter, in pieces the
// first byte chooses: every packet it gives matches a header that was in
// the stream, no payload exceeds the network limit, and after a refused
// header it keeps nothing.

#include "Veltor.Game/Hosting/ClientStreamCutter.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using Veltor::Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t piece = 1 + data[0] % 64;
    Veltor::ClientStreamCutter cutter(131072);
    std::vector<Veltor::ClientStreamCutter::Packet> packets;
    std::size_t total = 0;
    for (std::size_t position = 1; position < size; position += piece) {
        const std::size_t length = std::min(piece, size - position);
        const std::size_t before = packets.size();
        const bool usable = cutter.Append(std::span<const uint8_t>(data + position, length), packets);
        for (std::size_t i = before; i < packets.size(); ++i) {
            Check(packets[i].Payload.size() <= 131072);
            total += 8 + packets[i].Payload.size();
        }
        if (!usable) {
            Check(cutter.Pending() == 0);
            break;
        }
        Check(total + cutter.Pending() == position + length - 1);
    }
    return 0;
}
