/*
 * Pins down the binary form of command records by writing them, comparing the bytes, and reading
 * them back. Reads run with a world, which turns entity ids into entities, or with a null world,
 * which must consume the same bytes but resolve nothing. The first fixture has a world without a
 * map and three units; the second derives from it and adds a world with a map, participants and
 * frozen images, needed for cell and frozen-image targets. Further tests cover damaged input,
 * refused writes, and agreement between the two stream types.
 */
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Network/Commands/CommandFlags.h"
#include "Veltor.Game/Network/Commands/CommandRecordReader.h"
#include "Veltor.Game/Network/Commands/CommandRecordWriter.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayer.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayerConfig.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayerConfig.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/SpanReadStream.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Worlds/DescriptorMapContent.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <typeinfo>
#include <string>
#include <vector>

namespace Veltor {
namespace CommandRecordBinaryTests {

using Bytes = std::vector<uint8_t>;
using EntityVector = std::vector<std::shared_ptr<SimEntity>>;

// The result is never null, even for no entities. That matters because a null list is left out of
// the record, while an empty one is sent with a count of 0.
CommandRecord::EntityList ListOf(EntityVector entities) {
    return std::make_shared<const EntityVector>(std::move(entities));
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Lowest byte first whatever the machine's own byte order: 0x11223344 becomes 44 33 22 11.
Bytes Le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

// Reads one record and tells how many bytes it took.
struct ReadResult {
    // Empty when the reader dropped the record or did not know its form; damaged data throws
    // instead, so no ReadResult comes back at all.
    std::optional<CommandRecord> Record;
    int64_t Consumed = 0;
};

// The stream starts at 0, so its position after the read equals the bytes consumed, also when no
// record was returned. The world may be null.
ReadResult ReadOne(SimulationWorld* world, const Bytes& bytes) {
    MemoryStream stream(bytes, false);
    ReadResult result;
    result.Record = CommandRecordReader::Read(world, stream);
    result.Consumed = stream.Position();
    return result;
}

// Googletest builds a new fixture for each test, so entities created or removed in one test do not
// show up in another.
class CommandRecordBinaryTest : public ::testing::Test {
protected:
    CommandRecordBinaryTest() {
        for (int i = 0; i < 3; ++i) units.push_back(world.CreateEntityInWorld("unit"));
    }

    // Equal in every part the binary form carries.
    static void ExpectSameSentParts(const CommandRecord& a, const CommandRecord& b) {
        EXPECT_EQ(a.Name(), b.Name());
        EXPECT_EQ(a.Subject(), b.Subject());
        EXPECT_EQ(a.Target().RawKind(), b.Target().RawKind());
        EXPECT_EQ(a.Target().TargetEntity(), b.Target().TargetEntity());
        EXPECT_EQ(a.Target().Generation(), b.Target().Generation());
        // Positions are compared for terrain targets alone; entity targets are already matched by
        // entity and generation above. The second target and the immediate mark are not compared
        // anywhere here, as they are not sent.
        if (a.Target().RawKind() == TargetKind::Terrain) {
            EXPECT_EQ(a.Target().CenterPosition(), b.Target().CenterPosition());
            EXPECT_EQ(*a.Target().Positions(), *b.Target().Positions());
        }
        EXPECT_EQ(a.TargetText(), b.TargetText());
        EXPECT_EQ(a.Queued(), b.Queued());
        ExpectSameList(a.Entities(), b.Entities());
        EXPECT_EQ(a.ExtraCell(), b.ExtraCell());
        EXPECT_EQ(a.ExtraData(), b.ExtraData());
        ExpectSameList(a.SubjectGroup(), b.SubjectGroup());
        EXPECT_EQ(a.Form(), b.Form());
    }

    // A null list and an empty list count as different. The ASSERT leaves this helper at a
    // mismatch, which keeps the comparison below from dereferencing a null pointer. Elements are
    // shared pointers, so equality means the same entity objects in the same order.
    static void ExpectSameList(const CommandRecord::EntityList& a, const CommandRecord::EntityList& b) {
        ASSERT_EQ(a == nullptr, b == nullptr);
        if (a != nullptr) {
            EXPECT_EQ(*a, *b);
        }
    }

    // Declared before units, so on destruction the units' pointers are released while the world
    // still exists.
    SimulationWorld world;
    EntityVector units;
};

TEST_F(CommandRecordBinaryTest, QueuedOnlyRecordIsFormNameAndFlagWord) {
    CommandRecord record = CommandRecord::CreateBasic("Stop", nullptr, true);
    // Queued has no data of its own: it is just the bit 0x08 in the flag word, whose low byte
    // comes first.
    EXPECT_EQ(CommandRecordWriter::Write(record), (Bytes{0xFF, 4, 'S', 't', 'o', 'p', 0x08, 0x00}));

    CommandRecord nameless = CommandRecord::CreateEmpty();
    EXPECT_EQ(CommandRecordWriter::Write(nameless), (Bytes{0xFF, 0, 0, 0}));
    EXPECT_EQ(ReadOne(&world, {0xFF, 0, 0, 0}).Record->Name(), "");
}

TEST_F(CommandRecordBinaryTest, FullFormWritesEachPartInItsPlace) {
    CommandRecord record(std::string(130, 'n'), units[0], CommandTarget::EntityWithGeneration(units[1], 7), "tx", false,
                         ListOf({units[2], nullptr}), PackedCell(0x11223344), 0xA0B0C0D0u, ListOf({}));
    // The parts follow in a fixed order after the flag word 0x01B7. The name length 130 is 2 + 1 *
    // 128, hence 0x82 (2 with the continuation bit) and 0x01. A null entity in a list is written
    // as 0xFFFFFFFF and keeps its place, and the empty group still gets its flag and a count of 0.
    Bytes expected = Concat({
        {0xFF, 0x82, 0x01}, // the name's length in two 7-bit groups
        Bytes(130, 'n'),
        {0xB7, 0x01}, // target, list, text, cell, data, subject, group
        Le32(units[0]->ID()),
        {0x01},
        Le32(units[1]->ID()),
        Le32(7),
        {2, 't', 'x'},
        Le32(2),
        Le32(units[2]->ID()),
        Le32(0xFFFFFFFFu),
        Le32(0x11223344),
        Le32(0xA0B0C0D0u),
        Le32(0),
    });
    EXPECT_EQ(CommandRecordWriter::Write(record), expected);
    // The estimate may fall short by at most 16 bytes: this record takes 175, so an estimate of
    // 159 or more passes.
    EXPECT_LE(expected.size(), CommandRecordWriter::EstimateSize(record) + 16);
}

TEST_F(CommandRecordBinaryTest, ShortFormIsNameAndText) {
    CommandRecord record = CommandRecord::CreateNamed("Hello", false, std::nullopt);
    record.SetForm(CommandRecord::ShortForm);
    Bytes bytes = CommandRecordWriter::Write(record);
    // The short form has no flag word, so it cannot say that the text is absent: a missing text is
    // written as an empty one, the closing 0.
    EXPECT_EQ(bytes, (Bytes{0xFE, 5, 'H', 'e', 'l', 'l', 'o', 0}));

    // The 0xFF behind the record would start another one; consuming exactly 8 bytes shows that the
    // reader stops at the end of the text.
    ReadResult read = ReadOne(nullptr, Concat({{0xFE, 2, 'h', 'i', 3, 'a', 'b', 'c'}, {0xFF}}));
    ASSERT_TRUE(read.Record);
    EXPECT_EQ(read.Consumed, 8);
    EXPECT_EQ(read.Record->Form(), CommandRecord::ShortForm);
    EXPECT_EQ(read.Record->Name(), "hi");
    EXPECT_EQ(read.Record->TargetText(), "abc");
}

TEST_F(CommandRecordBinaryTest, PositionListIsLeftOutOnlyWhenItIsJustTheTargetPosition) {
    // A count of -1 stands for a list holding just the target position, and the reader rebuilds
    // that one-element list. An empty list is a different thing and is sent as count 0.
    const Int3Position at{10, -20, 30};
    struct Case {
        const char* what;
        CommandTarget::PositionList positions;
        int16_t count;
    };
    auto list = [](std::vector<Int3Position> p) { return std::make_shared<const std::vector<Int3Position>>(p); };
    for (const Case& c : {Case{"just the position", list({at}), -1}, Case{"one other position", list({{1, 2, 3}}), 1},
                          Case{"several", list({at, {4, 5, 6}}), 2}, Case{"empty", list({}), 0}}) {
        SCOPED_TRACE(c.what);
        CommandRecord record =
            CommandRecord::CreateWithTarget("Move", nullptr, CommandTarget::PositionWithList(at, c.positions), false);
        Bytes bytes = CommandRecordWriter::Write(record);
        ASSERT_GE(bytes.size(), 23u);
        // The count sits at offset 21: form 1, name length 1, "Move" 4, flags 2, target kind 1 and
        // position 12 add up to 21. Each listed position adds 12 bytes, so two of them give 23 +
        // 24 = 47 bytes, while -1 and 0 both give 23.
        EXPECT_EQ(bytes[21], uint8_t(c.count));
        EXPECT_EQ(bytes[22], uint8_t(uint16_t(c.count) >> 8));
        EXPECT_EQ(bytes.size(), 23u + 12u * (c.count < 0 ? 0 : c.count));
        ReadResult read = ReadOne(nullptr, bytes); // position targets need no world
        ASSERT_TRUE(read.Record);
        EXPECT_EQ(read.Consumed, int64_t(bytes.size()));
        EXPECT_EQ(*read.Record->Target().Positions(), *c.positions);
        EXPECT_EQ(read.Record->Target().CenterPosition(), at);
    }
}

TEST_F(CommandRecordBinaryTest, EveryFlagCombinationRoundTripsThroughAWorld) {
    // The cell-target flag is not in this list, because a cell target needs a map and this world
    // has none; the map fixture covers it.
    const uint16_t optional[] = {CommandFlags::HasTarget,  CommandFlags::HasEntityList,  CommandFlags::HasTargetText,
                                 CommandFlags::Queued,     CommandFlags::HasExtraCell,   CommandFlags::HasExtraData,
                                 CommandFlags::HasSubject, CommandFlags::HasSubjectGroup};
    // Eight bits choose the flags and the ninth chooses the target's kind, which makes 512 cases.
    // Mask 0x48, for example, has bits 3 and 6 set, so it picks Queued and HasSubject and gives
    // flags 0x0088. Where the target bit is clear, the ninth bit changes nothing.
    for (uint32_t mask = 0; mask < 512; ++mask) {
        uint16_t flags = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (mask & (1u << bit)) flags |= optional[bit];
        bool entityTarget = (mask & 256) != 0; // the target's kind, when there is one
        SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << flags << (entityTarget ? " entity" : " terrain"));
        CommandTarget target;
        if (flags & CommandFlags::HasTarget)
            target =
                entityTarget
                    ? CommandTarget::Entity(units[1])
                    : CommandTarget::PositionWithList({1, 2, 3}, std::make_shared<const std::vector<Int3Position>>(
                                                                     std::vector<Int3Position>{{4, 5, 6}, {7, 8, 9}}));
        // A zero cell and zero extra data are how a record says it has none, so the cases that
        // expect those flags must use other values.
        CommandRecord record("Cmd", (flags & CommandFlags::HasSubject) ? units[0] : nullptr, target,
                             (flags & CommandFlags::HasTargetText) ? std::optional<std::string>("text") : std::nullopt,
                             (flags & CommandFlags::Queued) != 0,
                             (flags & CommandFlags::HasEntityList) ? ListOf({units[2], units[0]}) : nullptr,
                             (flags & CommandFlags::HasExtraCell) ? PackedCell(5, -6, 1) : PackedCell::Zero,
                             (flags & CommandFlags::HasExtraData) ? 77u : 0u,
                             (flags & CommandFlags::HasSubjectGroup) ? ListOf({units[1]}) : nullptr);
        EXPECT_EQ(CommandRecordWriter::FlagsOf(record), flags);

        Bytes bytes = CommandRecordWriter::Write(record);
        ReadResult read = ReadOne(&world, bytes);
        ASSERT_TRUE(read.Record);
        EXPECT_EQ(read.Consumed, int64_t(bytes.size()));
        ExpectSameSentParts(record, *read.Record);
        // Writing the record that was read must give the same bytes, which also catches
        // differences that the field comparison above does not look at.
        EXPECT_EQ(CommandRecordWriter::Write(*read.Record), bytes);
    }
}

TEST_F(CommandRecordBinaryTest, ReadingWithoutAWorldConsumesTheSameBytesAndResolvesNothing) {
    CommandRecord record("Attack", units[0], CommandTarget::Entity(units[1]), "t", true, ListOf({units[1], units[2]}),
                         PackedCell(1, 1, 0), 3, ListOf({units[0]}));
    // The extra 0xFF is the start of a following record; it must stay unread, which is why the
    // expected count further down is the size less one.
    Bytes bytes = Concat({CommandRecordWriter::Write(record), {0xFF}});
    // A cell target and a frozen-image target, written by hand.
    Bytes cell = Concat({{0xFF, 1, 'c', 0x41, 0x00, 0x02}, Le32(0x00500300), {4}});
    // A frozen-image target is kind 3 followed by two ids, the viewer's entity and then the frozen
    // entity. This world has no frozen images, yet both ids must still be consumed.
    Bytes frozen = Concat({{0xFF, 1, 'f', 0x01, 0x00, 0x03}, Le32(units[0]->ID()), Le32(units[1]->ID())});

    for (const Bytes& b : {bytes, cell, frozen}) {
        ReadResult with = ReadOne(&world, b);
        ReadResult without = ReadOne(nullptr, b);
        EXPECT_EQ(with.Consumed, without.Consumed);
        ASSERT_TRUE(without.Record);
        EXPECT_EQ(without.Record->Subject(), nullptr);
        EXPECT_EQ(without.Record->Target().RawKind(), TargetKind::None);
        EXPECT_EQ(without.Record->Entities(), nullptr);
        EXPECT_EQ(without.Record->SubjectGroup(), nullptr);
    }
    EXPECT_EQ(ReadOne(nullptr, bytes).Consumed, int64_t(bytes.size()) - 1);
    ReadResult without = ReadOne(nullptr, bytes);
    // What does not refer to an entity survives without a world: the queued mark, the text, the
    // extra cell and the extra data.
    EXPECT_TRUE(without.Record->Queued());
    EXPECT_EQ(without.Record->TargetText(), "t");
    EXPECT_EQ(without.Record->ExtraCell(), PackedCell(1, 1, 0));
    EXPECT_EQ(without.Record->ExtraData(), 3u);
}

TEST_F(CommandRecordBinaryTest, WithAWorldMissingEntitiesBecomeNullOrNoTargetAndAMissingSubjectDropsTheCommand) {
    auto gone = world.CreateEntityInWorld("unit");
    CommandRecord listed("Guard", nullptr, CommandTarget::Entity(gone), std::nullopt, false,
                         ListOf({units[0], gone, units[1]}), PackedCell::Zero, 0, nullptr);
    CommandRecord subjectGone = CommandRecord::CreateBasic("Stop", gone, false, ListOf({units[0]}));
    // Both records are written while the entity still exists, then it is removed, so the bytes
    // carry an id that the world no longer knows.
    Bytes first = CommandRecordWriter::Write(listed);
    Bytes second = CommandRecordWriter::Write(subjectGone);
    world.RemoveEntity(*gone);

    ReadResult read = ReadOne(&world, first);
    ASSERT_TRUE(read.Record);
    EXPECT_EQ(read.Record->Target().RawKind(), TargetKind::None);
    // The missing entity leaves a null in its slot rather than shortening the list, so the others
    // keep their index.
    EXPECT_EQ(*read.Record->Entities(), (EntityVector{units[0], nullptr, units[1]}));

    // The dropped record goes first on purpose: the reader must consume it to its end, entity list
    // included, or the next read would start in the middle of it.
    Bytes both = Concat({second, first});
    MemoryStream stream(both, false);
    EXPECT_FALSE(CommandRecordReader::Read(&world, stream));
    EXPECT_EQ(stream.Position(), int64_t(second.size())); // standing on the next record
    EXPECT_TRUE(CommandRecordReader::Read(&world, stream));

    // A subject of "no entity" is dropped as well.
    EXPECT_FALSE(ReadOne(&world, Concat({{0xFF, 1, 'x', 0x80, 0x00}, Le32(0xFFFFFFFFu)})).Record);
    // Without a world there is nothing to look the subject up in, so its absence is no reason to
    // drop the record.
    EXPECT_TRUE(ReadOne(nullptr, Concat({{0xFF, 1, 'x', 0x80, 0x00}, Le32(0xFFFFFFFFu)})).Record);
}

TEST_F(CommandRecordBinaryTest, EntityTargetOfNoEntityReadsAsNoTarget) {
    std::shared_ptr<SimEntity> entity;
    // The return value tells "no entity" from "not found": 0xFFFFFFFF succeeds with a null entity,
    // while an id the world does not know fails. Callers must therefore not take true to mean that
    // the pointer is set.
    EXPECT_TRUE(CommandRecordReader::TryGetEntityOrNone(world, 0xFFFFFFFFu, entity));
    EXPECT_EQ(entity, nullptr);
    EXPECT_TRUE(CommandRecordReader::TryGetEntityOrNone(world, units[2]->ID(), entity));
    EXPECT_EQ(entity, units[2]);
    EXPECT_FALSE(CommandRecordReader::TryGetEntityOrNone(world, 999, entity));

    // Unlike a subject, a target of no entity does not drop the record. The generation, 4 here, is
    // still in the bytes after the id.
    ReadResult read = ReadOne(&world, Concat({{0xFF, 0, 0x01, 0x00, 0x01}, Le32(0xFFFFFFFFu), Le32(4)}));
    ASSERT_TRUE(read.Record);
    EXPECT_EQ(read.Record->Target().RawKind(), TargetKind::None);
}

TEST_F(CommandRecordBinaryTest, UnknownFormIsLoggedAndSkippedOneByte) {
    Testing::CapturedLog log;
    // The four bytes after 0x42 form a valid empty record. The reader must not swallow them, since
    // the length of an unknown form cannot be known.
    ReadResult read = ReadOne(&world, {0x42, 0xFF, 0, 0, 0});
    EXPECT_FALSE(read.Record);
    EXPECT_EQ(read.Consumed, 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("network: "), std::string::npos);
    EXPECT_NE(log.Lines()[0].find("0x42"), std::string::npos);
}

TEST_F(CommandRecordBinaryTest, DamagedDataRaisesTheReadersErrors) {
    Bytes whole = CommandRecordWriter::Write(CommandRecord("Go", units[0], CommandTarget::Position({1, 1, 1}), "abc",
                                                           false, ListOf({units[1]}), PackedCell(2, 2, 0), 1, nullptr));
    // Each proper prefix is tried, from no bytes up to one byte short, so the data runs out inside
    // each part in turn. The error must be the same with and without a world.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        Bytes part(whole.begin(), whole.begin() + cut);
        EXPECT_THROW(ReadOne(&world, part), EndOfStreamError) << cut;
        EXPECT_THROW(ReadOne(nullptr, part), EndOfStreamError) << cut;
    }
    // 0xFFFFFFFE is -2 as a signed count, and it is refused with FormatError before the end of the
    // data can matter. The position count below is -2 as well, because -1 is valid there.
    Bytes negativeList = Concat({{0xFF, 0, 0x02, 0x00}, Le32(0xFFFFFFFEu)});
    EXPECT_THROW(ReadOne(&world, negativeList), FormatError);
    EXPECT_THROW(ReadOne(nullptr, negativeList), FormatError);
    Bytes negativePositions = Concat({{0xFF, 0, 0x01, 0x00, 0x02}, Le32(0), Le32(0), Le32(0), {0xFE, 0xFF}});
    EXPECT_THROW(ReadOne(nullptr, negativePositions), FormatError);
    // A huge count from damaged data ends at the data's end, not in memory.
    EXPECT_THROW(ReadOne(&world, Concat({{0xFF, 0, 0x02, 0x00}, Le32(0x7FFFFFFF)})), EndOfStreamError);
}

// A stream over bytes in memory is read by a path of its own; it must give
// the same records, errors and positions as reading through any stream, from
// any start and for data cut anywhere.
TEST_F(CommandRecordBinaryTest, BytesInMemoryReadAsThroughAnyStream) {
    struct Outcome {
        std::optional<CommandRecord> Record;
        const std::type_info* Error = nullptr;
        std::string Message;
        int64_t Position = 0;
    };
    // The position is taken after a failure too, since both streams must stop at the same byte
    // even when the read throws. Catching by reference lets typeid give the error's actual type,
    // and the type_info it points to outlives the exception.
    auto readFrom = [](SimulationWorld* w, Stream& stream) {
        Outcome outcome;
        try {
            outcome.Record = CommandRecordReader::Read(w, stream);
        } catch (const std::exception& e) {
            outcome.Error = &typeid(e);
            outcome.Message = e.what();
        }
        outcome.Position = stream.Position();
        return outcome;
    };
    // Intact records of several kinds come first, then damaged ones: a negative count, a count far
    // beyond the data, a text length running over six bytes, and a name that is not valid UTF-8.
    const std::vector<Bytes> records = {
        CommandRecordWriter::Write(CommandRecord("Go", units[0], CommandTarget::Position({1, -1, 1}), "abc", true,
                                                 ListOf({units[1], units[2]}), PackedCell(2, 2, 0), 7,
                                                 ListOf({units[0], units[2]}))),
        CommandRecordWriter::Write(
            CommandRecord::CreateWithTarget("Hit", units[1], CommandTarget::Entity(units[2]), false)),
        CommandRecordWriter::Write(CommandRecord::CreateImmediate("ready")),
        Concat({{0xFF, 1, 'l', 0x01, 0x00, 0x02},
                Le32(0),
                Le32(0),
                Le32(0),
                {0x02, 0x00},
                Le32(1),
                Le32(2),
                Le32(3),
                Le32(4),
                Le32(5),
                Le32(6)}),
        Concat({{0xFF, 0, 0x02, 0x00}, Le32(0xFFFFFFFEu)}),
        Concat({{0xFF, 0, 0x02, 0x00}, Le32(0x7FFFFFFF)}),
        Concat({{0xFF, 0x85, 0x80, 0x80, 0x80, 0x80, 0x01}}),
        {0xFE, 2, 0xC3, 0x28, 1, 'x'},
    };
    for (SimulationWorld* w : {&world, static_cast<SimulationWorld*>(nullptr)}) {
        for (const Bytes& record : records) {
            // Behind a byte that is not read, so that the reads start inside the bytes.
            const Bytes bytes = Concat({{0x00}, record});
            // The first cut leaves just the skipped byte, so the record is empty; the last leaves
            // the record whole.
            for (std::size_t cut = 1; cut <= bytes.size(); ++cut) {
                const std::span<const uint8_t> part(bytes.data(), cut);
                SpanReadStream inMemory(part);
                MemoryStream plain(Bytes(part.begin(), part.end()), false);
                inMemory.SetPosition(1);
                plain.SetPosition(1);
                const Outcome a = readFrom(w, inMemory);
                const Outcome b = readFrom(w, plain);
                SCOPED_TRACE(testing::Message() << "record of " << record.size() << " bytes cut at " << cut
                                                << (w == nullptr ? " without a world" : " with a world"));
                EXPECT_EQ(a.Position, b.Position);
                // Both must throw or neither. The ASSERT comes before the type comparison because
                // that dereferences both pointers.
                ASSERT_EQ(a.Error == nullptr, b.Error == nullptr) << a.Message << b.Message;
                if (a.Error != nullptr) {
                    EXPECT_EQ(*a.Error, *b.Error);
                    EXPECT_EQ(a.Message, b.Message);
                }
                ASSERT_EQ(a.Record.has_value(), b.Record.has_value());
                if (a.Record) ExpectSameSentParts(*a.Record, *b.Record);
            }
        }
    }
}

TEST_F(CommandRecordBinaryTest, WriterRefusesWhatItCannotWriteFaithfully) {
    CommandRecord odd = CommandRecord::CreateBasic("x", nullptr, false);
    odd.SetForm(0x12);
    EXPECT_THROW(CommandRecordWriter::Write(odd), InvalidOperationError);

    // The position count is a signed 16-bit number, so 32767 is the most a record can hold and
    // 32768 is one too many.
    std::vector<Int3Position> many(32768);
    CommandRecord tooMany = CommandRecord::CreateWithTarget(
        "Move", nullptr,
        CommandTarget::PositionWithList({1, 0, 0}, std::make_shared<const std::vector<Int3Position>>(many)), false);
    Bytes out{1, 2};
    EXPECT_THROW(CommandRecordWriter::AppendTo(out, tooMany), InvalidOperationError);
    // A refused record must leave the caller's buffer untouched, so that records already appended
    // to it remain usable.
    EXPECT_EQ(out, (Bytes{1, 2})); // left as it was

    many.pop_back();
    CommandRecord most = CommandRecord::CreateWithTarget(
        "Move", nullptr,
        CommandTarget::PositionWithList({1, 0, 0}, std::make_shared<const std::vector<Int3Position>>(many)), false);
    EXPECT_EQ(ReadOne(nullptr, CommandRecordWriter::Write(most)).Record->Target().Positions()->size(), 32767u);
}

TEST_F(CommandRecordBinaryTest, SecondTargetAndImmediateStayOnTheIssuingSide) {
    CommandRecord record = CommandRecord::CreateWithTwoTargets("Patrol", nullptr, CommandTarget::Position({1, 0, 0}),
                                                               CommandTarget::Position({2, 0, 0}), false);
    // Neither this mark nor the second target has a place in the bytes, so the reader gives back
    // their defaults: not immediate, and a second target of kind none.
    record.SetImmediate(true);
    ReadResult read = ReadOne(&world, CommandRecordWriter::Write(record));
    ASSERT_TRUE(read.Record);
    EXPECT_EQ(read.Record->SecondTarget().RawKind(), TargetKind::None);
    EXPECT_FALSE(read.Record->Immediate());
}

// A unit standing at the centre of cell (2, 2).
class Spot : public Object, public PositionSource {
public:
    PackedCell Location() const override { return PackedCell(2, 2, 0); }
    // Cells are 1024 units wide, so the centre of cell 2 is 2 * 1024 + 512 = 2560 on each axis.
    Int3Position CenterPosition() const override { return {2560, 2560, 0}; }
    // The local static makes the description run once, at the first call; Type() hands out the
    // same object.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Spot>("CommandRecordSpot").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A world of an 8x8 map with two participants: the viewer, whose own entity
// carries a visibility layer and frozen images, and one without an entity.
class CommandRecordMapTargetTest : public CommandRecordBinaryTest {
protected:
    // Builds from the bottom up: descriptors, lookup, map content, world, participants, then the
    // viewer's layers. The order is fixed, as each step takes what an earlier one made. The base
    // fixture's own world stays alongside and serves as the one without a map.
    CommandRecordMapTargetTest() {
        table_.Set("world", EntityDescriptor::FromConfigs("world", {}));
        lookup_ = std::make_unique<ReadOnlyLookup>(table_);
        content_ = std::make_unique<Testing::DescriptorMapContent>(*lookup_);
        mapWorld = std::make_unique<SimulationWorld>(Testing::LoadTestMap(*content_, 8, 8, "1,1,6,6"), nullptr,
                                                     WorldKind::Match);
        std::vector<std::unique_ptr<ParticipantObject>> all;
        for (const char* name : {"Multi0", "Multi1"}) {
            ParticipantSetup setup;
            setup.InternalName = name;
            all.push_back(std::make_unique<ParticipantObject>(*mapWorld, setup));
        }
        // The plain pointers are taken before the vector is moved into the world, which owns the
        // participants from then on.
        viewer = all[0].get();
        other = all[1].get();
        mapWorld->SetParticipants(std::move(all), viewer);

        // The frozen images are created from the visibility layer, so that layer has to exist
        // first. Moving the unique pointers later does not move the objects, so the reference
        // passed here and the pointer kept in layer stay valid.
        auto visibility = VisibilityLayerConfig().Create(*mapWorld->Map());
        auto images = FrozenImageLayerConfig().Create(*viewer, *visibility);
        visibility->ExploreCells(std::vector<MapCoord>{{2, 2}});
        layer = images.get();
        std::vector<std::unique_ptr<Object>> components;
        components.push_back(std::move(visibility));
        components.push_back(std::move(images));
        viewer->BuildParticipantEntity(std::move(components));
    }

    std::shared_ptr<SimEntity> MakeUnit() {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Spot>());
        return mapWorld->CreateEntityInWorld("unit", std::move(parts));
    }

    // The image covers cell (2, 2), where units from MakeUnit stand. The layer and the caller
    // share ownership of it.
    std::shared_ptr<FrozenImage> Freeze(const std::shared_ptr<SimEntity>& unit) {
        const ProjectedMapCoord cells[] = {{2, 2}};
        auto image = std::make_shared<FrozenImage>(unit, nullptr, cells, *viewer, false);
        layer->Add(image);
        return image;
    }

    // Declared in the order they are built, so destruction runs backwards: the world goes first,
    // then the content, the lookup and the table.
    ReadOnlyLookup::Table table_;
    std::unique_ptr<ReadOnlyLookup> lookup_;
    std::unique_ptr<Testing::DescriptorMapContent> content_;
    std::unique_ptr<SimulationWorld> mapWorld;
    // These three own nothing: the participants belong to mapWorld, and the layer was handed over
    // to the viewer's entity. They are valid as long as mapWorld is.
    ParticipantObject* viewer = nullptr;
    ParticipantObject* other = nullptr;
    FrozenImageLayer* layer = nullptr;
};

TEST_F(CommandRecordMapTargetTest, CellTargetsAreWrittenByCellAndPlacedOnTheReadersMap) {
    const GridMap& map = *mapWorld->Map();
    auto subject = MakeUnit();
    struct Case {
        PackedCell cell;
        uint8_t subCell;
        Int3Position at;
    };
    // The cell centre, a slot off it, and a slot the grid does not have (the centre).
    for (const Case& c : {Case{PackedCell(2, 3, 0), 0, {2560, 3584, 0}}, Case{PackedCell(2, 3, 0), 1, {2261, 3328, 0}},
                          Case{PackedCell(5, 1, 0), 200, {5632, 1536, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.cell.ToString() << " slot " << int(c.subCell));
        CommandRecord record =
            CommandRecord::CreateWithTarget("Move", subject, CommandTarget::Cell(map, c.cell, c.subCell), true);
        Bytes bytes = CommandRecordWriter::Write(record);
        // The flags 0xC9 are subject 0x80, cell target 0x40, queued 0x08 and target 0x01. The
        // position itself is not sent: the reader works it out from the cell and slot on its own
        // map.
        EXPECT_EQ(bytes, Concat({{0xFF, 4, 'M', 'o', 'v', 'e', 0xC9, 0x00},
                                 Le32(subject->ID()),
                                 {0x02},
                                 Le32(uint32_t(c.cell.Bits())),
                                 {c.subCell}}));

        ReadResult read = ReadOne(mapWorld.get(), bytes);
        ASSERT_TRUE(read.Record);
        EXPECT_EQ(read.Consumed, int64_t(bytes.size()));
        EXPECT_EQ(read.Record->Subject(), subject);
        const CommandTarget& target = read.Record->Target();
        EXPECT_EQ(target.RawKind(), TargetKind::Terrain);
        EXPECT_EQ(target.Cell(), std::optional<PackedCell>(c.cell));
        // Slot 200 is kept as sent although the position falls back to the cell centre. That is
        // what lets the record be written again with the same bytes.
        EXPECT_EQ(target.SubCell(), std::optional<uint8_t>(c.subCell));
        EXPECT_EQ(target.CenterPosition(), c.at);
        EXPECT_EQ(*target.Positions(), std::vector<Int3Position>{c.at});
        EXPECT_EQ(CommandRecordWriter::Write(*read.Record), bytes);

        // Without a world, or with one that has no map to place the cell on,
        // the same bytes are consumed and the target is none.
        Bytes targetOnly = CommandRecordWriter::Write(CommandRecord::WithSubject(record, nullptr));
        // The subject was taken off first, because a subject that the other world cannot find
        // would drop the whole record and leave no target to look at.
        for (SimulationWorld* placeless : {static_cast<SimulationWorld*>(nullptr), &world}) {
            ReadResult none = ReadOne(placeless, targetOnly);
            ASSERT_TRUE(none.Record);
            EXPECT_EQ(none.Consumed, int64_t(targetOnly.size()));
            EXPECT_EQ(none.Record->Target().RawKind(), TargetKind::None);
        }
    }
}

TEST_F(CommandRecordMapTargetTest, FrozenImageTargetsAreWrittenByViewerAndImageAndFoundInTheViewersLayer) {
    auto unit = MakeUnit();
    std::shared_ptr<FrozenImage> image = Freeze(unit);
    const uint32_t viewerId = viewer->ParticipantEntity()->ID();
    CommandRecord record = CommandRecord::CreateWithTarget("Attack", nullptr, CommandTarget::Frozen(image), false);
    Bytes bytes = CommandRecordWriter::Write(record);
    EXPECT_EQ(bytes,
              Concat({{0xFF, 6, 'A', 't', 't', 'a', 'c', 'k', 0x01, 0x00, 0x03}, Le32(viewerId), Le32(unit->ID())}));

    ReadResult read = ReadOne(mapWorld.get(), bytes);
    ASSERT_TRUE(read.Record);
    EXPECT_EQ(read.Consumed, int64_t(bytes.size()));
    EXPECT_EQ(read.Record->Target().RawKind(), TargetKind::FrozenImage);
    // The reader finds the very image object that the layer holds; it does not build a new one.
    EXPECT_EQ(read.Record->Target().TargetFrozenImage(), image);
    EXPECT_TRUE(read.Record->Target() == record.Target());
    EXPECT_EQ(CommandRecordWriter::Write(*read.Record), bytes);
    EXPECT_EQ(ReadOne(nullptr, bytes).Record->Target().RawKind(), TargetKind::None);

    // Any entity of the viewer leads to its frozen images; the image is
    // none when the way to it is gone anywhere.
    auto ownUnit = MakeUnit();
    ownUnit->SetOwner(viewer);
    auto othersUnit = MakeUnit();
    othersUnit->SetOwner(other); // a participant without an entity, so without frozen images
    auto unowned = MakeUnit();
    struct Case {
        const char* what;
        uint32_t viewer;
        uint32_t image;
        bool found;
    };
    // The lookup goes from the viewer id to an entity, to its owner, to that owner's frozen
    // images, and there to the image id. Each failing case breaks one of these steps. In the last
    // one the entity exists but was never frozen.
    for (const Case& c : {Case{"a unit of the viewer", ownUnit->ID(), unit->ID(), true},
                          Case{"no such viewer entity", 999, unit->ID(), false},
                          Case{"the viewer as none", 0xFFFFFFFFu, unit->ID(), false},
                          Case{"an entity without an owner", unowned->ID(), unit->ID(), false},
                          Case{"an owner without frozen images", othersUnit->ID(), unit->ID(), false},
                          Case{"no such image", viewerId, ownUnit->ID(), false}}) {
        SCOPED_TRACE(c.what);
        Bytes b = Concat({{0xFF, 0, 0x01, 0x00, 0x03}, Le32(c.viewer), Le32(c.image), {0xFF}});
        ReadResult r = ReadOne(mapWorld.get(), b);
        ASSERT_TRUE(r.Record);
        // A failed lookup costs the record its target and nothing else: both ids are consumed and
        // the closing 0xFF stays unread.
        EXPECT_EQ(r.Consumed, int64_t(b.size()) - 1);
        EXPECT_EQ(r.Record->Target().TargetFrozenImage(), c.found ? image : nullptr);
    }

    // The local pointer still keeps the image alive and the unit is still in the world, so what
    // makes the target none is its absence from the layer.
    layer->Remove(*image);
    ReadResult removed = ReadOne(mapWorld.get(), bytes);
    ASSERT_TRUE(removed.Record);
    EXPECT_EQ(removed.Consumed, int64_t(bytes.size()));
    EXPECT_EQ(removed.Record->Target().RawKind(), TargetKind::None);
}

} // namespace CommandRecordBinaryTests
} // namespace Veltor
