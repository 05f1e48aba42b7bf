/*
 * Checks that the five record types survive being written to a frame and decoded again, and that
 * damaged frames come back as error results. A frame is a header, a payload and a digest. The
 * Write functions produce whole frames and the Decode functions return an outcome, while the Read
 * functions take a bare payload through a SliceReader and throw. To reach the payload checks,
 * tests cut the payload out with PayloadOf, change it and wrap it again with
 * RecordCodec::FrameBuilder, since otherwise the digest check would refuse it first.
 */
#include "Veltor.Mods.Yarv2/StorageRecords/Codec/RecordSerialisation.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SizedEntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SpannedEntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/JournalEntry.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/JournalHead.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/PackageItem.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/PackageManifest.h"

#include "../RecordBuilders.h"

#include "Veltor.Mods.Yarv2/StorageValues/ByteWriter.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordCodec.h"
#include "Veltor.Mods.Yarv2/StorageValues/SliceReader.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <random>

namespace RecordSerialisationTests {

using namespace RecordBuilders;
using Bytes = std::vector<uint8_t>;
using RS = RecordSerialisation;

constexpr size_t HeaderSize = RecordCodec::HeaderSize;

// The frame must hold at least a header and a digest; with fewer bytes the two iterators would
// cross.
Bytes PayloadOf(const Bytes& frame) { return Bytes(frame.begin() + HeaderSize, frame.end() - RecordCodec::DigestSize); }

std::shared_ptr<const JournalEntry> Journal2(std::vector<ItemKind> kinds, std::vector<std::string> names,
                                             std::optional<std::string> previous = std::nullopt) {
    // A sequence above 0 needs a previous name and sequence 0 goes without one, so the number is
    // chosen from whether previous is set. The journal's own name is built from the same number.
    int64_t sequence = previous ? 9 : 0;
    return JournalEntry::Create(1, JournalEntryKind::Repair, sequence, previous.has_value(), previous,
                                Journal(sequence), IdC(), IdP(), kinds, names);
}

// The total is the sum of the item sizes, 10 + 2147483648 = 2147483658. The second size is one
// more than an int32 can hold, so a size cut to 32 bits would not read back equal.
std::shared_ptr<const PackageManifest> Manifest(int64_t ticks = 638000000000000000) {
    return PackageManifest::Create(
        1, IdP(), StorageTimestamp::Create(ticks, 0),
        {PackageItem::Create(0, "manifest", "a/manifest", ItemKind::Item1, 10, Hex64('a')),
         PackageItem::Create(1, "x.map", "maps/x.map", ItemKind::Item4, 2147483648, Hex64('b'))},
        2147483658);
}

class RecordSerialisationTest : public RecordTest {
protected:
    // Must stay declared before batches_, whose initialiser reads it. Both maps have summary
    // version 2.
    MapList maps_{Map('a', 1, 2), Map('b', 3, 2)};
    BatchList batches_ = Batches(2, maps_, 1, 4);
    std::shared_ptr<const ValidatedEntryRecord> Validated() const {
        return ValidatedEntryRecord::Create(2, Content(2, 2), Spans(batches_), batches_, maps_, SumOf(maps_));
    }
    // The counts 1 and 4 repeat those given to Batches for batches_; a record whose counts differ
    // from its batches is refused.
    std::shared_ptr<const SizedEntryRecord> Sized() const {
        return SizedEntryRecord::Create(9, IdC(), IdP(), 2, Content(2, 2), Hex64('d'), 1, 4, batches_, maps_,
                                        SumOf(maps_));
    }
};

// Decoded, the record equals what was written, and written again it gives
// the same frame.
template <typename Record, typename Write, typename Decode>
void ExpectRoundTrip(const std::shared_ptr<const Record>& record, Write write, Decode decode, const char* what) {
    Bytes frame = write(record.get());
    auto decoded = decode(frame);
    // Stops here on a failure, because the next lines use the decoded record. Only this helper
    // returns; the calling test goes on with its next record.
    ASSERT_TRUE(decoded.Succeeded()) << what << ": " << decoded.Error().ToString();
    EXPECT_EQ(*decoded.Value(), *record) << what;
    EXPECT_EQ(write(decoded.Value().get()), frame) << what;
}

TEST_F(RecordSerialisationTest, EveryKindReadsBackEqual) {
    ExpectRoundTrip(JournalHead::Create(1, Journal(12), 12, IdC(), Hex64('a'), Hex64('b')), RS::WriteRecordType1,
                    RS::DecodeRecordType1, "type 1");
    ExpectRoundTrip(Journal2({ItemKind::Item0, ItemKind::Item4}, {"blobs/x", "store/head"}, Journal(3)),
                    RS::WriteRecordType2, RS::DecodeRecordType2, "type 2");
    ExpectRoundTrip(Validated(), RS::WriteRecordType3, RS::DecodeRecordType3, "type 3");
    ExpectRoundTrip(Sized(), RS::WriteRecordType4, RS::DecodeRecordType4, "type 4");
    ExpectRoundTrip(Manifest(), RS::WriteRecordType5, RS::DecodeRecordType5, "type 5");
    // A failed batch's result and an absent package id travel too.
    using V = StorageVocabulary;
    BatchList failed = Batches(1, {Map('a')});
    // The index in the list equals the batch's kind, so Item1 goes to place 1. The last argument
    // stays 1 to agree with the counts 1 and 1 of the record below.
    failed[1] = EntryBatch::Create(
        ItemKind::Item1, EntryState::Failed, EntryPhase::Phase0,
        StorageResult::Create(ResultKind::Entry14, ItemKind::Item1, std::string(V::Entry1Key), ResultCode::Malformed),
        {}, 1);
    ExpectRoundTrip(SizedEntryRecord::Create(0, IdC(), std::nullopt, 1, Content(1), Hex64('d'), 1, 1, failed,
                                             {Map('a')}, SumOf({Map('a')})),
                    RS::WriteRecordType4, RS::DecodeRecordType4, "type 4 with a failed batch");
}

TEST_F(RecordSerialisationTest, GeneratedRecordsKeepTheirBytes) {
    // The fixed seed makes each run generate the same records, so a failure can be repeated.
    std::mt19937 random(11);
    const char* folders[] = {"store", "manifest", "index", "lock", "blobs"};
    for (int round = 0; round < 40; ++round) {
        std::vector<ItemKind> kinds;
        for (int k = 0; k < 5; ++k)
            if (random() % 2 || (k == 4 && kinds.empty())) kinds.push_back(static_cast<ItemKind>(k));
        // The set drops duplicates and hands the names over in rising order. Each name takes its
        // folder from one of the listed kinds. The loop below ends because at most 20 names are
        // wanted and a single kind already offers 1000.
        std::set<std::string> names;
        size_t count = 1 + random() % 20;
        while (names.size() < count) {
            ItemKind kind = kinds[random() % kinds.size()];
            names.insert(fmt::format("{}/n{}", folders[static_cast<int>(kind)], random() % 1000));
        }
        ExpectRoundTrip(Journal2(kinds, {names.begin(), names.end()}, Journal(random() % 9)), RS::WriteRecordType2,
                        RS::DecodeRecordType2, "a generated journal entry");
        // Ids count up from 0 and the total is added up alongside the sizes, so the manifest
        // agrees with its items. The digest text is a random number padded with zeros to 64
        // lowercase hex digits.
        std::vector<std::shared_ptr<const PackageItem>> items;
        int64_t total = 0;
        size_t itemCount = 1 + random() % 30;
        for (size_t i = 0; i < itemCount; ++i) {
            int64_t size = random() % 100000;
            total += size;
            items.push_back(PackageItem::Create(static_cast<int32_t>(i), "x.map", fmt::format("d/{}", i),
                                                ItemKind::Item4, size, fmt::format("{:064x}", random() + i)));
        }
        auto manifest = PackageManifest::Create(1, IdP(), StorageTimestamp::Create(random(), 0), items, total);
        ExpectRoundTrip(manifest, RS::WriteRecordType5, RS::DecodeRecordType5, "a generated manifest");
    }
}

TEST_F(RecordSerialisationTest, FieldForms) {
    // An absent previous name is the one byte 0, after version, kind,
    // sequence and the has-previous flag.
    Bytes entry = PayloadOf(RS::WriteRecordType2(Journal2({ItemKind::Item0}, {"store/head"}).get()));
    // 4 bytes of version, 4 of kind, 8 of sequence and 1 for the flag put the previous name at 17.
    EXPECT_EQ(entry[17], 0);
    EXPECT_EQ(entry[18], 1) << "the journal name's tag follows";
    // The first instant is eight zero bytes, after the version and the id.
    Bytes manifest = PayloadOf(RS::WriteRecordType5(Manifest(0).get()));
    // Version 4, then the id as a tag of 1, a length of 4 and 34 characters: the ticks take bytes
    // 43 to 50.
    size_t at = 4 + 1 + 4 + 34;
    EXPECT_EQ(Bytes(manifest.begin() + at, manifest.begin() + at + 8), Bytes(8, 0));
    EXPECT_THROW(RS::WriteRecordType1(nullptr), ArgumentNullError);
    EXPECT_THROW(RS::WriteRecordType3(nullptr), ArgumentNullError);
    Veltor::Yarv2::ByteWriter writer = Veltor::Yarv2::ByteWriter::Create();
    // A null footprint gives another error type than the null records above, and callers can tell
    // the two apart.
    EXPECT_THROW(RS::WriteFootprint(writer, nullptr), NullReferenceError);
}

TEST_F(RecordSerialisationTest, ListBoundsOfTheReader) {
    // Kinds: a count of 5 is read, 6 is invalid data.
    auto all = Journal2({ItemKind::Item0, ItemKind::Item1, ItemKind::Item2, ItemKind::Item3, ItemKind::Item4},
                        {"lock/a", "store/b"});
    Bytes payload = PayloadOf(RS::WriteRecordType2(all.get()));
    // Reads the payload without a frame, so an error is thrown here and not turned into a result.
    SliceReader five = SliceReader::Init(payload);
    EXPECT_EQ(RS::ReadRecordType2(five)->Kinds().size(), 5u);
    // The sum is 156: 18 bytes up to and including the absent previous name, 60 for the journal
    // name with its tag and length, and 39 for each of the two ids.
    size_t kindsAt = 4 + 4 + 8 + 1 + 1 + (1 + 4 + 55) + (1 + 4 + 34) + (1 + 4 + 34);
    ASSERT_EQ(payload[kindsAt], 5);
    Bytes six = payload;
    // Only the low byte of the count changes; five kinds still follow it.
    six[kindsAt] = 6;
    SliceReader sixReader = SliceReader::Init(six);
    EXPECT_THROW(RS::ReadRecordType2(sixReader), InvalidDataError);
    // 4096 names, the most an entry holds, read back.
    std::vector<std::string> names;
    // Five digits keep the names in rising order as text: blobs/00010 comes after blobs/00009,
    // whereas blobs/10 would come before blobs/9.
    for (int i = 0; i < 4096; ++i) names.push_back(fmt::format("blobs/{:05}", i));
    auto many = Journal2({ItemKind::Item4}, names);
    auto decoded = RS::DecodeRecordType2(RS::WriteRecordType2(many.get()));
    ASSERT_TRUE(decoded.Succeeded());
    EXPECT_EQ(decoded.Value()->Names().size(), 4096u);
    // A count of 4096 blobs with ten bytes left ends the data, and reserves
    // room for no more than those bytes could hold.
    Veltor::Yarv2::ByteWriter w = Veltor::Yarv2::ByteWriter::Create();
    // One batch, with its fields in the order of EntryBatch::Create: kind, state and phase as
    // int32, no result, then the blob count. WriteBool serves below to add single bytes.
    w.WriteCount(1);
    for (int32_t v : {4, 3, 2}) w.WriteInt32(v);
    w.WriteBool(false);
    w.WriteCount(4096);
    for (int i = 0; i < 10; ++i) w.WriteBool(false);
    Bytes crafted = w.ToArray();
    SliceReader craftedReader = SliceReader::Init(crafted);
    EXPECT_THROW(RS::ReadEntryStates(craftedReader), InvalidDataError);
}

TEST_F(RecordSerialisationTest, SummarySlotVersionMustBeTheSummarys) {
    Veltor::Yarv2::ByteWriter writer = Veltor::Yarv2::ByteWriter::Create();
    RS::WriteSummarySlots(writer, {Map('a', 1, 2)});
    Bytes slots = writer.ToArray();
    SliceReader good = SliceReader::Init(slots);
    EXPECT_EQ(RS::ReadSummarySlots(good)[0]->SummaryVersion(), 2);
    // SummaryVersion is the int32 before the footprint's 8 + 8 + 4 bytes.
    Bytes other = slots;
    // The footprint's 20 bytes and the int32 itself put its low byte at size - 24. The summary
    // inside the slot keeps version 2, so writing 1 here makes the two disagree.
    size_t at = other.size() - 20 - 4;
    ASSERT_EQ(other[at], 2);
    other[at] = 1;
    SliceReader bad = SliceReader::Init(other);
    EXPECT_THROW(RS::ReadSummarySlots(bad), InvalidDataError);
}

TEST_F(RecordSerialisationTest, DamagedFramesBecomeResults) {
    auto head = JournalHead::Create(1, Journal(12), 12, IdC(), Hex64('a'), Hex64('b'));
    Bytes type1 = RS::WriteRecordType1(head.get());
    Bytes type2 = RS::WriteRecordType2(Journal2({ItemKind::Item0}, {"store/head"}).get());
    // Reduces an outcome to its kind and code. An unexpected success is reported and gives -1 and
    // -1, so that no error is asked of an outcome that has none.
    auto resultOf = [](const auto& outcome) {
        EXPECT_FALSE(outcome.Succeeded());
        return outcome.Succeeded() ? std::pair{-1, -1}
                                   : std::pair{static_cast<int32_t>(outcome.Error().Kind()),
                                               static_cast<int32_t>(outcome.Error().Code())};
    };
    struct Case {
        const char* what;
        Bytes frame;
        std::function<std::pair<int32_t, int32_t>(const Bytes&)> decode;
        int32_t kind;
    };
    // The expected kind depends on the record type: 30 for type 2, 28 for the others.
    const Case kinds[] = {
        {"type 1", type1, [&](const Bytes& b) { return resultOf(RS::DecodeRecordType1(b)); }, 28},
        {"type 2", type2, [&](const Bytes& b) { return resultOf(RS::DecodeRecordType2(b)); }, 30},
        {"type 3", RS::WriteRecordType3(Validated().get()),
         [&](const Bytes& b) { return resultOf(RS::DecodeRecordType3(b)); }, 28},
        {"type 4", RS::WriteRecordType4(Sized().get()),
         [&](const Bytes& b) { return resultOf(RS::DecodeRecordType4(b)); }, 28},
        {"type 5", RS::WriteRecordType5(Manifest().get()),
         [&](const Bytes& b) { return resultOf(RS::DecodeRecordType5(b)); }, 28},
    };
    for (const Case& c : kinds) {
        Bytes flipped = c.frame;
        // The last byte belongs to the digest, so the payload is intact and only the digest check
        // can fail. That is code 6.
        flipped.back() ^= 1;
        EXPECT_EQ(c.decode(flipped), (std::pair{c.kind, 6})) << c.what;
        Bytes payload = PayloadOf(c.frame);
        payload.push_back(0);
        // Byte 4 of a frame is its type. FrameBuilder gives the longer payload a digest that fits,
        // so the frame passes and the surplus byte is found when the record is read, which is code
        // 7.
        FrameType type = static_cast<FrameType>(c.frame[4]);
        EXPECT_EQ(c.decode(RecordCodec::FrameBuilder(type, payload)), (std::pair{c.kind, 7})) << c.what;
    }
    // One byte more than the record needs.
    Bytes longer = PayloadOf(type1);
    longer.push_back(0);
    EXPECT_EQ(resultOf(RS::DecodeRecordType1(RecordCodec::FrameBuilder(FrameType::Type1, longer))), (std::pair{28, 7}));
    // Well-formed fields that break the record's rule: the name's number is
    // not the sequence.
    Bytes broken = PayloadOf(type1);
    // Byte 64, after the version and the 60 bytes of the name, is the low byte of the sequence. It
    // becomes 13 while the name still carries 12.
    broken[4 + 1 + 4 + 55] = 13;
    EXPECT_EQ(resultOf(RS::DecodeRecordType1(RecordCodec::FrameBuilder(FrameType::Type1, broken))), (std::pair{28, 7}));
    Bytes brokenEntry = PayloadOf(type2);
    brokenEntry[8] = 1; // sequence 1 without a previous file
    EXPECT_EQ(resultOf(RS::DecodeRecordType2(RecordCodec::FrameBuilder(FrameType::Type2, brokenEntry))),
              (std::pair{30, 7}));
    // A newer version's frame is reported as it is.
    Bytes newer = type1;
    // The version is the int32 after the type byte. The digest is not written anew, and the
    // outcome is still the version's own result and not code 6.
    RecordCodec::WriteInt32LE(newer, 5, 2);
    EXPECT_EQ(resultOf(RS::DecodeRecordType1(newer)), (std::pair{35, 0}));
    // A frame of another type.
    EXPECT_EQ(resultOf(RS::DecodeRecordType2(type1)).first, 30);
    // Every truncation is a result, never another error.
    for (size_t size = 0; size < type2.size(); ++size) {
        // Two kinds of cut: first the frame itself, from empty to one byte short, then the payload
        // in a new frame with a fitting digest. The second reaches the record reader at each
        // length, so its code must be 7.
        Bytes cut(type2.begin(), type2.begin() + size);
        EXPECT_FALSE(RS::DecodeRecordType2(cut).Succeeded()) << size;
        Bytes payload = PayloadOf(type2);
        if (size < payload.size()) {
            payload.resize(size);
            EXPECT_EQ(resultOf(RS::DecodeRecordType2(RecordCodec::FrameBuilder(FrameType::Type2, payload))).second, 7)
                << size;
        }
    }
}

TEST_F(RecordSerialisationTest, TheTypeOneReaderIsShared) {
    // Comparing addresses shows that both calls return the same object, not two equal ones.
    EXPECT_EQ(&RS::SharedType1Reader(), &RS::SharedType1Reader());
    Bytes payload =
        PayloadOf(RS::WriteRecordType1(JournalHead::Create(1, Journal(1), 1, IdC(), Hex64('a'), Hex64('b')).get()));
    SliceReader reader = SliceReader::Init(payload);
    EXPECT_EQ(RS::SharedType1Reader()(reader)->Sequence(), 1);
}

} // namespace RecordSerialisationTests
