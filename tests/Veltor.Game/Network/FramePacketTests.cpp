/*
 * Checks a packet of serialized commands from both ends: its exact bytes when written, finished or
 * combined, and the records that come back when a FramePacketReader walks it. The packet holds
 * just the command bytes; Finish puts the frame number in front. Decoding waits for the walk, so a
 * record that cannot be used is skipped, or raises an error, at that point and not when the reader
 * is built.
 */
#include "Veltor.Game/Network/FramePacket.h"

#include "Veltor.Game/Network/Commands/CommandRecordWriter.h"
#include "Veltor.Game/Network/FramePacketReader.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace FramePacketTests {

using Bytes = std::vector<uint8_t>;

// Walks the reader from its start, so each call decodes the packet again.
std::vector<std::string> NamesOf(const FramePacketReader& reader) {
    std::vector<std::string> names;
    for (const CommandRecord& r : reader) names.push_back(r.Name());
    return names;
}

TEST(FramePacketTest, FinishPutsTheFrameBeforeTheCommands) {
    EXPECT_TRUE(FramePacket::Empty()->IsEmpty());
    // Pointers are compared here: Empty() hands out one shared packet.
    EXPECT_EQ(FramePacket::Empty(), FramePacket::Empty());
    EXPECT_EQ(FramePacket::Finish(*FramePacket::Empty(), 5), (Bytes{5, 0, 0, 0}));

    std::vector<CommandRecord> records{CommandRecord::CreateBasic("A", nullptr, true),
                                       CommandRecord::CreateBasic("B", nullptr, false)};
    FramePacketPtr packet = FramePacketWriter(records);
    // Each record is the byte FF, a name with its length in front and two closing bytes, where a
    // true third argument of CreateBasic shows as 08.
    Bytes expected{0xFF, 1, 'A', 0x08, 0x00, 0xFF, 1, 'B', 0x00, 0x00};
    EXPECT_EQ(packet->Bytes(), expected);
    // The frame is a signed 32-bit number, low byte first, so -2 becomes FE FF FF FF.
    Bytes finished = FramePacket::Finish(*packet, -2);
    EXPECT_EQ(Bytes(finished.begin(), finished.begin() + 4), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Bytes(finished.begin() + 4, finished.end()), expected);

    MemoryStream stream(expected);
    EXPECT_EQ(FramePacket::FromStream(stream)->Bytes(), expected);
}

TEST(FramePacketTest, CombineJoinsPacketsInOrder) {
    std::vector<CommandRecord> a{CommandRecord::CreateBasic("A", nullptr, false)};
    std::vector<CommandRecord> b{CommandRecord::CreateBasic("B", nullptr, false),
                                 CommandRecord::CreateBasic("C", nullptr, false)};
    std::vector<FramePacketPtr> packets{FramePacketWriter(a), FramePacket::Empty(), FramePacketWriter(b)};
    FramePacketPtr combined = FramePacket::Combine(packets);
    EXPECT_EQ(NamesOf(FramePacketReader(combined, nullptr)), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(FramePacket::Combine({})->IsEmpty());
    // An empty packet adds nothing to the result, but a null one is refused.
    packets.push_back(nullptr);
    EXPECT_THROW(FramePacket::Combine(packets), ArgumentNullError);
}

TEST(FramePacketTest, ReaderIsLazyRestartableAndSkipsRecordsThatReadAsNothing) {
    SimulationWorld world;
    auto unit = world.CreateEntityInWorld("unit");
    auto gone = world.CreateEntityInWorld("unit");
    Bytes bytes;
    CommandRecordWriter::AppendTo(bytes, CommandRecord::CreateBasic("First", unit, false));
    bytes.push_back(0x33); // an unknown form: one byte skipped
    CommandRecordWriter::AppendTo(bytes, CommandRecord::CreateBasic("ForGone", gone, false));
    CommandRecordWriter::AppendTo(bytes, CommandRecord::CreateBasic("Last", nullptr, false));
    // Removed after its order was written, so the bytes name an entity that the world no longer
    // finds, even though gone still holds the object.
    world.RemoveEntity(*gone);
    auto packet = std::make_shared<const FramePacket>(bytes);

    Testing::CapturedLog log;
    FramePacketReader reader(packet, &world);
    EXPECT_TRUE(log.Lines().empty()); // nothing read before the walk
    auto withWorld = std::vector<std::string>{"First", "Last"};
    EXPECT_EQ(NamesOf(reader), withWorld);
    EXPECT_EQ(NamesOf(reader), withWorld); // a second walk starts again
    // Two walks skip two records each but log two lines in all, so not every skip is logged.
    EXPECT_EQ(log.Lines().size(), 2u);
    // Without a world no entity is looked up, so the order for the removed one is returned too;
    // the unknown byte is still skipped.
    EXPECT_EQ(NamesOf(FramePacketReader(packet, nullptr)), (std::vector<std::string>{"First", "ForGone", "Last"}));
    EXPECT_EQ(FramePacketReader(FramePacket::Empty(), &world).begin(), std::default_sentinel);
}

TEST(FramePacketTest, RecordCutShortRaisesFromTheWalk) {
    Bytes bytes = CommandRecordWriter::Write(CommandRecord::CreateBasic("Whole", nullptr, false));
    // The name claims 9 characters and only 3 follow. begin() decodes the first record alone, so
    // the error comes when the iterator moves on.
    bytes.insert(bytes.end(), {0xFF, 9, 'c', 'u', 't'});
    FramePacketReader reader(std::make_shared<const FramePacket>(bytes), nullptr);
    auto it = reader.begin();
    ASSERT_NE(it, reader.end());
    EXPECT_EQ(it->Name(), "Whole");
    EXPECT_THROW(++it, EndOfStreamError);
}

} // namespace FramePacketTests
} // namespace Veltor
