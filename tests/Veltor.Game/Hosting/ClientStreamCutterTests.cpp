/*
 * Feeds a byte stream to the cutter in pieces and checks the packets that come out. The cutter
 * keeps unfinished bytes between calls to Append, adds finished packets to the caller's list, and
 * returns false once a size is out of range.
 */
#include "Veltor.Game/Hosting/ClientStreamCutter.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor {
namespace ClientStreamCutterTests {

using Bytes = std::vector<uint8_t>;

// Builds the wire form: a size, a frame number, then the payload, with both numbers little-endian.
// The size counts the frame number too, so a payload of 3 bytes gives 7.
Bytes Packet(int32_t frame, Bytes payload) {
    Bytes bytes;
    const auto size = static_cast<uint32_t>(payload.size() + 4);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(size >> (8 * i)));
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(frame) >> (8 * i)));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

TEST(ClientStreamCutterTest, CutsPacketsWhateverPiecesTheyArriveIn) {
    Bytes stream = Packet(3, {1, 2, 3});
    const Bytes second = Packet(0, {});
    const Bytes third = Packet(9, {7});
    stream.insert(stream.end(), second.begin(), second.end());
    stream.insert(stream.end(), third.begin(), third.end());
    // The stream is 11 + 8 + 9 = 28 bytes. Single bytes split the headers, pieces of 5 straddle
    // packet borders, and the full length delivers all three packets in one call.
    for (std::size_t piece : {std::size_t{1}, std::size_t{5}, stream.size()}) {
        ClientStreamCutter cutter(131072);
        std::vector<ClientStreamCutter::Packet> packets;
        for (std::size_t at = 0; at < stream.size(); at += piece)
            ASSERT_TRUE(cutter.Append(std::span<const uint8_t>(stream).subspan(at, std::min(piece, stream.size() - at)),
                                      packets));
        ASSERT_EQ(packets.size(), 3u) << piece;
        EXPECT_EQ(packets[0].Frame, 3);
        EXPECT_EQ(packets[0].Payload, (Bytes{1, 2, 3}));
        EXPECT_TRUE(packets[1].Payload.empty());
        EXPECT_EQ(packets[2].Payload, (Bytes{7}));
        EXPECT_EQ(cutter.Pending(), 0u);
    }
}

TEST(ClientStreamCutterTest, RefusesSizesOutOfRange) {
    struct Case {
        int32_t Size;
        std::optional<int32_t> Limit;
        bool Usable;
    };
    // The limit applies to the payload, so 131072 + 4 is the largest usable size. A size below 4
    // can't hold the frame number. Without a limit large sizes pass, but negative ones are still
    // refused.
    for (const Case c : {Case{3, 131072, false}, Case{131076, 131072, true}, Case{131077, 131072, false},
                         Case{131077, std::nullopt, true}, Case{-1, std::nullopt, false}}) {
        ClientStreamCutter cutter(c.Limit);
        std::vector<ClientStreamCutter::Packet> packets;
        Bytes header;
        for (int i = 0; i < 4; ++i) header.push_back(static_cast<uint8_t>(static_cast<uint32_t>(c.Size) >> (8 * i)));
        header.insert(header.end(), 4, 0);
        // The header alone decides: a usable size returns true although its payload hasn't arrived
        // yet.
        EXPECT_EQ(cutter.Append(header, packets), c.Usable) << c.Size;
    }
}

} // namespace ClientStreamCutterTests
} // namespace Veltor
