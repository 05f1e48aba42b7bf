/*
 * Fixes the byte layouts of the network packets and checks which shapes the parsers accept.
 * Builders are compared with literal bytes, parsers are fed what the builders write, and
 * ReceivedPacket::Classify is given different kinds to see which one claims the data.
 * Host-to-client packets start with a size and a client index of four bytes each, which the
 * parsers do not expect, so DataOf removes them first. What remains is a frame number followed by
 * a kind byte and its fields or, for frame data, by raw commands.
 */
#include "Veltor.Game/Network/FramePackets.h"

#include "Veltor.Game/Network/Commands/CommandRecordWriter.h"
#include "Veltor.Game/Network/ReceivedPacket.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

namespace Veltor {
namespace FramePacketsTests {

using Bytes = std::vector<uint8_t>;

TEST(FramePacketsTest, BuildersGiveTheirExactBytes) {
    // Four bytes of frame, the kind 65, four of hash and eight of mask make 17 bytes, with no size
    // or client in front.
    EXPECT_EQ(BuildSyncPacket(7, 1, 2), (Bytes{0x07, 0, 0, 0, 0x65, 0x01, 0, 0, 0, 0x02, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(BuildPingReplyPacket(0x0102030405060708, 9), (Bytes{0, 0, 0, 0, 0x20, 8, 7, 6, 5, 4, 3, 2, 1, 9}));
    // The size counts the frame and the data but not the size and client fields: 4 + 2 = 6 here,
    // and 4 when there is no data.
    EXPECT_EQ(FramePacketBuilder(3, 12, Bytes{0xAA, 0xBB}),
              (Bytes{0x06, 0, 0, 0, 0x03, 0, 0, 0, 0x0C, 0, 0, 0, 0xAA, 0xBB}));
    EXPECT_EQ(FramePacketBuilder(0, 0, Bytes{}), (Bytes{4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(BuildFrameAckPacket(-1, 3), (Bytes{6, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x10, 3}));
    // Size 9 is 4 for the frame, 1 for the kind and 4 for the float; 0.5 is 3F000000 as an IEEE
    // 754 single, written low byte first.
    Bytes speed = BuildSpeedFactorPacket(0.5f);
    EXPECT_EQ(speed, (Bytes{9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x76, 0x00, 0x00, 0x00, 0x3F}));
    ManualMillisecondClock clock(0x1122334455);
    EXPECT_EQ(BuildPingPacket(clock),
              (Bytes{13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x20, 0x55, 0x44, 0x33, 0x22, 0x11, 0, 0, 0}));
}

// The packet data of a host-to-client packet: what follows size and client.
Bytes DataOf(const Bytes& hostPacket) { return Bytes(hostPacket.begin() + 8, hostPacket.end()); }

TEST(FramePacketsTest, ParsersReadWhatTheBuildersWrite) {
    auto ack = ParseFrameAckPacket(0, DataOf(BuildFrameAckPacket(41, 2)));
    ASSERT_TRUE(ack);
    EXPECT_EQ(ack->Frame, 41);
    EXPECT_EQ(ack->Count, 2);
    // Larger than 32 bits, so a time cut to four bytes would not come back equal.
    ManualMillisecondClock clock(123456789012);
    EXPECT_EQ(ParsePingPacket(0, DataOf(BuildPingPacket(clock))), 123456789012);
    EXPECT_EQ(ParseSpeedFactorPacket(0, DataOf(BuildSpeedFactorPacket(-2.25f))), -2.25f);
    auto sync = ParseSyncPacket(BuildSyncPacket(-5, -6, INT64_MIN));
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->Frame, -5);
    EXPECT_EQ(sync->Hash, -6);
    EXPECT_EQ(sync->Mask, INT64_MIN);
    // Written out by hand: frame 10, the kind BF, then client 4.
    auto dropped = ParseClientDroppedPacket(0, Bytes{10, 0, 0, 0, 0xBF, 4, 0, 0, 0});
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->Frame, 10);
    EXPECT_EQ(dropped->DroppedClient, 4);
}

TEST(FramePacketsTest, ParsersRefuseAnythingButTheirExactShape) {
    // These four are valid when they come from client 0, the host, so each refusal below is due to
    // the one thing changed: sender, frame or length.
    Bytes ack = DataOf(BuildFrameAckPacket(1, 1));
    Bytes ping{0, 0, 0, 0, 0x20, 1, 0, 0, 0, 0, 0, 0, 0};
    Bytes speed{0, 0, 0, 0, 0x76, 0, 0, 0x80, 0x3F};
    Bytes dropped{1, 0, 0, 0, 0xBF, 2, 0, 0, 0};
    EXPECT_FALSE(ParseFrameAckPacket(1, ack)); // only the host acknowledges
    EXPECT_FALSE(ParsePingPacket(2, ping));
    EXPECT_FALSE(ParseSpeedFactorPacket(1, speed));
    EXPECT_FALSE(ParseClientDroppedPacket(3, dropped));
    EXPECT_TRUE(ParseSyncPacket(BuildSyncPacket(1, 2, 3))); // from anyone: no sender to check

    // Ping and speed packets must have frame 0, whereas acks and drops carry a real frame number.
    Bytes pingWithFrame = ping;
    pingWithFrame[0] = 1;
    EXPECT_FALSE(ParsePingPacket(0, pingWithFrame));
    Bytes speedWithFrame = speed;
    speedWithFrame[0] = 1;
    EXPECT_FALSE(ParseSpeedFactorPacket(0, speedWithFrame));
    // The valid lengths are 6 for the ack, 13 for the ping and 9 for the other two. One byte more
    // or less gives 7, 14 and 10 or 5, 12 and 8, which fit no other kind either, so the four
    // results can be joined with ||.
    for (const Bytes* b : {&ack, &ping, &speed, &dropped}) {
        Bytes longer = *b;
        longer.push_back(0);
        Bytes shorter(b->begin(), b->end() - 1);
        EXPECT_FALSE(ParseFrameAckPacket(0, longer) || ParsePingPacket(0, longer) ||
                     ParseSpeedFactorPacket(0, longer) || ParseClientDroppedPacket(0, longer));
        EXPECT_FALSE(ParseFrameAckPacket(0, shorter) || ParsePingPacket(0, shorter) ||
                     ParseSpeedFactorPacket(0, shorter) || ParseClientDroppedPacket(0, shorter));
    }
    // Neither input has a byte at index 4, so the length has to be checked before the kind is
    // read.
    EXPECT_FALSE(ParseSyncPacket(Bytes(4, 0)));
    EXPECT_FALSE(ParseFrameAckPacket(0, Bytes{}));
}

TEST(FramePacketsTest, FrameDataIsAnyDataOfFourBytesOrMoreWithoutADropOrSyncKind) {
    auto empty = ParseFramePacket(Bytes{9, 0, 0, 0});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Frame, 9);
    // Compared by pointer: data without commands yields the shared empty packet, not a new one.
    EXPECT_EQ(empty->Commands, FramePacket::Empty());
    EXPECT_EQ(ParseFramePacket(Bytes{0, 0, 0, 0})->Commands, FramePacket::Empty());

    Bytes commands = CommandRecordWriter::Write(CommandRecord::CreateBasic("Go", nullptr, false));
    Bytes data{2, 0, 0, 0};
    data.insert(data.end(), commands.begin(), commands.end());
    auto frame = ParseFramePacket(data);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Frame, 2);
    EXPECT_EQ(frame->Commands->Bytes(), commands);

    EXPECT_FALSE(ParseFramePacket(Bytes{0, 0, 0}));
    // The fifth byte alone rules these out, although both are too short for a real drop or sync
    // packet. This keeps a malformed control packet from being read as commands.
    EXPECT_FALSE(ParseFramePacket(Bytes{0, 0, 0, 0, 0xBF}));
    EXPECT_FALSE(ParseFramePacket(Bytes{0, 0, 0, 0, 0x65, 1}));
}

TEST(FramePacketsTest, ReceiverTriesTheKindsInOrderAndRaisesWhenNoneFits) {
    // Returns the index of the variant alternative that was chosen. Comparing it with the index of
    // a C built from that type keeps the test free of fixed positions.
    auto kindOf = [](int32_t client, Bytes data) {
        return ReceivedPacket::Classify(client, std::move(data)).Packet.index();
    };
    using C = ReceivedPacket::Content;
    EXPECT_EQ(kindOf(0, {1, 0, 0, 0, 0xBF, 2, 0, 0, 0}), C(ClientDroppedPacket{}).index());
    EXPECT_EQ(kindOf(5, BuildSyncPacket(1, 2, 3)), C(SyncPacket{}).index());
    EXPECT_EQ(kindOf(0, DataOf(BuildSpeedFactorPacket(1))), C(SpeedFactorChange{}).index());
    EXPECT_EQ(kindOf(0, DataOf(BuildPingPacket(ManualMillisecondClock(5)))), C(PingRequest{}).index());
    EXPECT_EQ(kindOf(0, DataOf(BuildFrameAckPacket(3, 1))), C(FrameAckPacket{}).index());
    // Shapes that the control kinds refuse fall through to frame data.
    const auto frameData = C(FrameDataPacket{}).index();
    // Kind 76 is not one that frame data refuses, so everything after the frame number is taken as
    // command bytes.
    EXPECT_EQ(kindOf(0, {1, 0, 0, 0, 0x76, 0, 0, 0x80, 0x3F}), frameData); // speed factor with a frame
    EXPECT_EQ(kindOf(2, DataOf(BuildFrameAckPacket(3, 1))), frameData);    // an ack from a client
    EXPECT_EQ(kindOf(0, {0, 0, 0, 0}), frameData);

    ReceivedPacket frame = ReceivedPacket::Classify(4, Bytes{8, 0, 0, 0});
    EXPECT_EQ(frame.Client, 4);
    EXPECT_EQ(std::get<FrameDataPacket>(frame.Packet).Frame, 8);

    // One byte either side of the 17 that a sync packet needs. The sync parser refuses the length
    // and the kind 65 bars the data from being frame data, so nothing fits, and the error has to
    // name both the length and the sender.
    for (std::size_t length : {16u, 18u}) {
        Bytes data(length, 0);
        data[4] = 0x65;
        try {
            ReceivedPacket::Classify(3, data);
            ADD_FAILURE() << length << " bytes were accepted";
        } catch (const FormatError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(std::to_string(length)), std::string::npos) << message;
            EXPECT_NE(message.find("client 3"), std::string::npos) << message;
        }
    }
    EXPECT_THROW(ReceivedPacket::Classify(1, {0, 0, 0, 0, 0xBF, 1, 0, 0, 0}), FormatError); // a drop from a client
    EXPECT_THROW(ReceivedPacket::Classify(0, {1, 2}), FormatError);
}

} // namespace FramePacketsTests
} // namespace Veltor
