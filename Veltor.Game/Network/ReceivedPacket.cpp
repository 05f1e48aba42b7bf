/*
 * Turns raw bytes into a typed packet by offering them to one parser after another until one
 * accepts.
 */
#include "Veltor.Game/Network/ReceivedPacket.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

ReceivedPacket ReceivedPacket::Classify(int32_t client, std::vector<uint8_t> data) {
    if (auto p = ParseClientDroppedPacket(client, data)) return {client, *p};
    if (auto p = ParseSyncPacket(data)) return {client, *p};
    if (auto p = ParseSpeedFactorPacket(client, data)) return {client, SpeedFactorChange{*p}};
    if (auto p = ParsePingPacket(client, data)) return {client, PingRequest{*p}};
    if (auto p = ParseFrameAckPacket(client, data)) return {client, *p};
    // Read before the move below, because the error text still needs it.
    std::size_t length = data.size();
    // Frame data comes last, as its parser takes the bytes over and leaves none for another try.
    if (auto p = ParseFramePacket(std::move(data))) return {client, std::move(*p)};
    throw FormatError(fmt::format("Received {} bytes from client {} that are no packet of any kind.", length, client));
}

} // namespace Veltor
