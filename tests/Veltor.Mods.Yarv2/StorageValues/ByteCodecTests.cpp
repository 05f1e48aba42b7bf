/*
 * Pins the stored byte forms from the writing and the reading side. Numbers are little-endian, and
 * a text is a tag byte, 0 for absent or 1 for present, then a four-byte length and UTF-8 bytes.
 * Most inputs are made by running a writer through Written; malformed ones are spelled out by
 * hand, since the writer refuses to produce them. The readers must keep malformed data and data
 * that ends too early apart, as two different errors.
 */
#include "Veltor.Mods.Yarv2/StorageValues/ByteReader.h"
#include "Veltor.Mods.Yarv2/StorageValues/ByteWriter.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordCodec.h"
#include "Veltor.Mods.Yarv2/StorageValues/SliceReader.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace ByteCodecTests {

using Bytes = std::vector<uint8_t>;

Bytes Written(const std::function<void(ByteWriter&)>& write) {
    ByteWriter writer = ByteWriter::Create();
    write(writer);
    Bytes bytes = writer.ToArray();
    writer.Dispose();
    return bytes;
}

// The length field and the number of bytes that follow are set separately, so a text can claim
// more than it holds. The cast to unsigned makes -1 come out as four 0xFF bytes.
Bytes TextWithLength(int32_t length, size_t present) {
    Bytes bytes{1};
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(length) >> (8 * i)));
    bytes.insert(bytes.end(), present, 'x');
    return bytes;
}

TEST(ByteWriterTest, WritesTheForms) {
    struct Case {
        const char* name;
        std::function<void(ByteWriter&)> write;
        Bytes expected;
    };
    const Case cases[] = {
        {"absent text", [](ByteWriter& w) { w.WriteString(std::nullopt); }, {0}},
        {"one letter", [](ByteWriter& w) { w.WriteString("A"); }, {1, 1, 0, 0, 0, 0x41}},
        {"int32 -1", [](ByteWriter& w) { w.WriteInt32(-1); }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"int64 1", [](ByteWriter& w) { w.WriteInt64(1); }, {1, 0, 0, 0, 0, 0, 0, 0}},
        {"bools", [](ByteWriter& w) { w.WriteBool(true), w.WriteBool(false); }, {1, 0}},
        {"bytes",
         [](ByteWriter& w) {
             // The temporary vector lives until the end of the full expression, so the span stays
             // valid for the whole call.
             w.WriteBytes(std::span<const uint8_t>(Bytes{7, 8}));
         },
         {2, 0, 0, 0, 7, 8}},
        {"count", [](ByteWriter& w) { w.WriteCount(258); }, {2, 1, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(Written(c.write), c.expected) << c.name;
}

TEST(ByteWriterTest, RefusesBeforeWriting) {
    ByteWriter writer = ByteWriter::Create();
    // One accepted byte goes in first, so the last check shows that no refused call left a tag or
    // length behind. "\xC3" opens a two-byte UTF-8 sequence that never continues.
    writer.WriteBool(true);
    EXPECT_THROW(writer.WriteString(""), ArgumentError);
    EXPECT_THROW(writer.WriteString("\xC3"), ArgumentError);
    EXPECT_THROW(writer.WriteCount(-1), ArgumentOutOfRangeError);
    EXPECT_THROW(writer.WriteRequiredString(std::nullopt), ArgumentNullError);
    EXPECT_THROW(writer.WriteBytes(std::nullopt), ArgumentNullError);
    EXPECT_EQ(writer.ToArray(), Bytes{1});
}

// What each reader makes of the same bytes read as one text: the text, or
// which error.
enum class Read { Text, Absent, InvalidData, EndOfData };

template <typename Reader>
Read ReadOneText(const Bytes& bytes) {
    // The two readers have differently named factories; if constexpr drops the branch that the
    // given reader type lacks, and the lambda allows a single initialization.
    Reader reader = [&] {
        if constexpr (std::is_same_v<Reader, SliceReader>)
            return SliceReader::Init(bytes);
        else
            return ByteReader::Create(bytes);
    }();
    try {
        return reader.ReadString() ? Read::Text : Read::Absent;
    } catch (const InvalidDataError&) {
        return Read::InvalidData;
    } catch (const EndOfStreamError&) {
        return Read::EndOfData;
    }
}

TEST(ByteReadersTest, TextsByBothReaders) {
    struct Case {
        const char* name;
        Bytes bytes;
        Read slice;
        Read whole;
    };
    // The readers part at 65537, one past what ByteReader takes for a text. The length is judged
    // before the bytes are looked for: 134217729 with nothing behind it is invalid data, while a
    // permitted length of 10 with 9 bytes present is end of data.
    const Case cases[] = {
        {"absent", {0}, Read::Absent, Read::Absent},
        {"one letter", {1, 1, 0, 0, 0, 0x41}, Read::Text, Read::Text},
        {"length 0", TextWithLength(0, 0), Read::InvalidData, Read::InvalidData},
        {"length -1", TextWithLength(-1, 0), Read::InvalidData, Read::InvalidData},
        {"length 65536", TextWithLength(65536, 65536), Read::Text, Read::Text},
        {"length 65537", TextWithLength(65537, 65537), Read::Text, Read::InvalidData},
        {"length 134217729", TextWithLength(134217729, 0), Read::InvalidData, Read::InvalidData},
        {"10 said, 9 there", TextWithLength(10, 9), Read::EndOfData, Read::EndOfData},
        {"tag 2", {2}, Read::InvalidData, Read::InvalidData},
        {"no tag", {}, Read::EndOfData, Read::EndOfData},
        {"no length", {1, 1}, Read::EndOfData, Read::EndOfData},
        {"not UTF-8", {1, 1, 0, 0, 0, 0xFF}, Read::InvalidData, Read::InvalidData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadOneText<SliceReader>(c.bytes), c.slice);
        EXPECT_EQ(ReadOneText<ByteReader>(c.bytes), c.whole);
    }
}

TEST(ByteReadersTest, FlagsCountsAndEnds) {
    // One byte of value 2, not two bytes; a flag may only be 0 or 1.
    const Bytes two{2};
    SliceReader slice = SliceReader::Init(two);
    EXPECT_THROW(slice.ReadBool(), InvalidDataError);
    ByteReader whole = ByteReader::Create(two);
    EXPECT_THROW(whole.ReadBool(), InvalidDataError);

    struct Case {
        int32_t value;
        bool accepted;
    };
    for (Case c : {Case{4096, true}, Case{4097, false}, Case{-1, false}, Case{0, true}}) {
        // Written as a plain int32 because WriteCount would refuse -1 before a reader could see
        // it. The limit itself, 4096, is still accepted.
        Bytes bytes = Written([&](ByteWriter& w) { w.WriteInt32(c.value); });
        SliceReader r = SliceReader::Init(bytes);
        if (c.accepted) {
            EXPECT_EQ(r.ReadCount(4096), c.value);
        } else {
            EXPECT_THROW(r.ReadCount(4096), InvalidDataError) << c.value;
        }
        ByteReader b = ByteReader::Create(bytes);
        if (!c.accepted) {
            EXPECT_THROW(b.ReadCount(4096), InvalidDataError);
        }
    }

    Bytes record = Written([](ByteWriter& w) {
        w.WriteInt64(-5);
        w.WriteRequiredString("ok");
        w.WriteBytes(std::span<const uint8_t>(Bytes{1, 2, 3}));
    });
    SliceReader r = SliceReader::Init(record);
    EXPECT_EQ(r.ReadInt64(), -5);
    EXPECT_EQ(r.ReadRequiredString(), "ok");
    // This new reader starts at the front of the record, where the int64 -5 begins with FB FF FF
    // FF. Read as a length that is -5, so it is refused.
    EXPECT_THROW(SliceReader::Init(record).ReadBytes(2), InvalidDataError);
    EXPECT_EQ(r.ReadBytes(3), (Bytes{1, 2, 3}));
    EXPECT_NO_THROW(r.ExpectEnd());
    // Growing the vector may move its storage, so a new reader is made and r is not used again.
    // Its reads follow the order of writing and leave just the added byte.
    record.push_back(0);
    SliceReader longer = SliceReader::Init(record);
    longer.ReadInt64(), longer.ReadRequiredString(), longer.ReadBytes(3);
    EXPECT_THROW(longer.ExpectEnd(), InvalidDataError);
}

TEST(ByteReadersTest, SliceReadsOnlyItsWindow) {
    const Bytes bytes{9, 1, 0, 0, 0, 9};
    SliceReader r = SliceReader::Init(std::span<const uint8_t>(bytes).subspan(1, 4));
    EXPECT_EQ(r.ReadInt32(), 1);
    // The 9 after the window would be invalid as a flag; end of data shows that it was never read.
    EXPECT_THROW(r.ReadBool(), EndOfStreamError);
}

TEST(ByteReaderTest, PackedCellsListsAndHeader) {
    Bytes cell = Written([](ByteWriter& w) {
        w.WriteInt32(2047);
        w.WriteInt32(-2048);
    });
    cell.push_back(5);
    ByteReader r = ByteReader::Create(cell);
    PackedCell read = r.ReadPackedCell();
    EXPECT_EQ(read, PackedCell(2047, -2048, 5));
    // x fills the top 12 bits, y the next 12 and the last byte the low 8: 0x7FF, then 0x800 for
    // -2048, then 0x05.
    EXPECT_EQ(static_cast<uint32_t>(read.Bits()), 0x7FF80005u);

    cell[0] = 0x00, cell[1] = 0x08; // x = 2048
    ByteReader far = ByteReader::Create(cell);
    EXPECT_THROW(far.ReadPackedCell(), InvalidDataError);
    // The range check comes after all nine bytes are consumed, although x alone is already out of
    // range.
    EXPECT_EQ(far.Position(), 9);

    Bytes list = Written([](ByteWriter& w) {
        w.WriteInt32(2);
        w.WriteString("a");
        w.WriteString(std::nullopt);
    });
    // A limit of 1 refuses the count of 2. With a limit of 2 the count passes, and the absent
    // second text is what fails.
    EXPECT_THROW(ByteReader::Create(list).ReadStringList(1), InvalidDataError);
    EXPECT_THROW(ByteReader::Create(list).ReadStringList(2), InvalidDataError);

    const Bytes header{'N', 'H', 'R', 'M', 1};
    ByteReader h = ByteReader::Create(header);
    EXPECT_NO_THROW(h.ExpectSummaryHeader());
    EXPECT_NO_THROW(h.ExpectEnd());
    const Bytes wrong{'N', 'H', 'R', 'M', 2};
    EXPECT_THROW(ByteReader::Create(wrong).ExpectSummaryHeader(), InvalidDataError);
    EXPECT_THROW(ByteReader::Create(Bytes{'N'}).ExpectSummaryHeader(), EndOfStreamError);
}

TEST(RecordCodecTest, ArrayHelpersCheckEveryByte) {
    Bytes bytes(6, 0);
    RecordCodec::WriteInt32LE(bytes, 1, 0x04030201);
    EXPECT_EQ(bytes, (Bytes{0, 1, 2, 3, 4, 0}));
    EXPECT_EQ(RecordCodec::ReadInt32LE(bytes, 1), 0x04030201);
    // Four bytes from index 3 would need index 6, and the array ends at 5.
    EXPECT_THROW(RecordCodec::ReadInt32LE(bytes, 3), IndexOutOfRangeError);
    EXPECT_THROW(RecordCodec::ReadInt64LE(bytes, 0), IndexOutOfRangeError);
    // The bytes that fit are stored before the first one that does not.
    EXPECT_THROW(RecordCodec::WriteInt32LE(bytes, 4, -1), IndexOutOfRangeError);
    EXPECT_EQ(bytes, (Bytes{0, 1, 2, 3, 0xFF, 0xFF}));
    Bytes wide(8, 0);
    RecordCodec::WriteInt64LE(wide, 0, INT64_MIN);
    EXPECT_EQ(RecordCodec::ReadInt64LE(wide, 0), INT64_MIN);
}

} // namespace ByteCodecTests
