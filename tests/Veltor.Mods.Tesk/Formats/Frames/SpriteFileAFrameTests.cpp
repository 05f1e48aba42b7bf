/*
 * Checks single sprite frame records and whole sprite files, both made in memory. Record assembles
 * one frame from flags, an optional colour table and a raw or coded payload, and
 * SpriteFileAFrame::Read has to give the remapped pixels and stop exactly at the record's end. The
 * file tests write frames with LegacySpriteFile, read them back through SpriteFileALoader, and
 * cover files that must be ignored or refused as well as frames the format cannot express.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/LegacyFormats/CommandLz.h"
#include "Veltor.Mods.Tesk/Formats/Frames/LegacySpriteFile.h"
#include "Veltor.Mods.Tesk/Formats/Frames/SpriteFileAFrame.h"
#include "Veltor.Mods.Tesk/Formats/Frames/SpriteFileALoader.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Tesk {
namespace SpriteFileAFrameTests {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& out, int32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// One frame record; the record size counts the table but not its length byte.
Bytes Record(uint16_t flags, int32_t width, int32_t height, const Bytes& table, const Bytes& payload, int32_t unpacked,
             int32_t sizeAdjust = 0) {
    Bytes out;
    Put16(out, flags);
    out.push_back(0xAA);
    Put16(out, width);
    out.push_back(static_cast<uint8_t>(height));
    // The 10 is the fixed header: 2 bytes of flags, a filler byte, 2 of width, 1 of height, 2 of
    // record size and 2 of unpacked size. Six raw pixels without a table give 16. The adjustment
    // lets a test store a false size.
    Put16(out, 10 + static_cast<int32_t>(table.size() + payload.size()) + sizeAdjust);
    Put16(out, unpacked);
    // A sized table announces its length in one byte; the 16-entry table has no such byte, since
    // its length is fixed.
    if (flags & SpriteFileAFrame::SizedRemapTable) out.push_back(static_cast<uint8_t>(table.size()));
    out.insert(out.end(), table.begin(), table.end());
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

Bytes Table16() {
    Bytes table;
    for (int32_t i = 0; i < 16; ++i) table.push_back(static_cast<uint8_t>(0xA0 + i));
    return table;
}

TEST(SpriteFileAFrameTest, RecordsOfEveryFlagKindDecode) {
    const Bytes pixels = {0, 1, 2, 3, 4, 5};
    const Bytes coded = Common::EncodeCommandLz(pixels);
    struct Case {
        const char* name;
        Bytes record;
        int32_t width, height;
        Bytes expected;
    };
    // In the flags, 1 means a table is present, 2 that the payload is raw and 4 that the table is
    // sized. Without a table, the indexes 1 to 4 become 0x7F down to 0x7C and the others used here
    // stay as they are. In the short payload case the three absent pixels are index 0 and still go
    // through the table, so they come out as 0xA0.
    const std::vector<Case> cases = {
        {"default table, coded", Record(0, 3, 2, {}, coded, 6), 3, 2, {0, 0x7F, 0x7E, 0x7D, 0x7C, 5}},
        {"default table, raw", Record(2, 3, 2, {}, pixels, 0), 3, 2, {0, 0x7F, 0x7E, 0x7D, 0x7C, 5}},
        {"16-entry table, coded", Record(1, 2, 3, Table16(), coded, 6), 2, 3, {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5}},
        {"sized table, coded", Record(5, 3, 2, {9, 8, 7, 6, 5, 4}, coded, 6), 3, 2, {9, 8, 7, 6, 5, 4}},
        {"16-entry table, raw", Record(3, 3, 2, Table16(), pixels, 0), 3, 2, {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5}},
        {"short payload leaves zeros", Record(3, 2, 2, Table16(), {1}, 0), 2, 2, {0xA1, 0xA0, 0xA0, 0xA0}},
        {"width 0, empty payload", Record(2, 0, 5, {}, {}, 0), 0, 5, {}},
        {"height 0, sized empty table", Record(7, 4, 0, {}, {}, 0), 4, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = c.record;
        file.push_back(0x99); // the next frame's first byte stays unread
        MemoryStream stream(file, false);
        const SpriteFileAFrame frame = SpriteFileAFrame::Read(stream);
        // The position must end right behind the record, including the length byte that the record
        // size leaves out.
        EXPECT_EQ(stream.Position(), static_cast<int64_t>(c.record.size()));
        EXPECT_EQ(frame.Size(), Int2Pair(c.width, c.height));
        EXPECT_EQ(frame.FrameSize(), frame.Size());
        EXPECT_EQ(frame.Offset().X, 0.0f);
        EXPECT_EQ(frame.Offset().Y, 0.0f);
        EXPECT_EQ(frame.PixelType(), 0);
        EXPECT_FALSE(frame.DisableExportPadding());
        EXPECT_EQ(Bytes(frame.Data().begin(), frame.Data().end()), c.expected);
    }
}

TEST(SpriteFileAFrameTest, BrokenRecordsGiveNoFrame) {
    const Bytes pixels = {0, 1, 2, 3, 4, 5};
    Bytes cut = Record(2, 3, 2, {}, pixels, 0);
    cut.pop_back();
    auto read = [](const Bytes& bytes) {
        MemoryStream stream(bytes, false);
        SpriteFileAFrame::Read(stream);
    };
    // The table has 16 entries, so 16 is the first index without one.
    EXPECT_THROW(read(Record(3, 3, 2, Table16(), {0, 1, 16, 0, 0, 0}, 0)), IndexOutOfRangeError);
    EXPECT_THROW(read(Record(7, 2, 1, {5}, {0, 1}, 0)), IndexOutOfRangeError);
    // Five payload bytes do not fit a frame of four pixels. Too few bytes are accepted and padded,
    // but too many are an error, for raw and coded data alike.
    EXPECT_THROW(read(Record(2, 2, 2, {}, {1, 2, 3, 4, 5}, 0)), ArgumentError);
    EXPECT_THROW(read(Record(0, 2, 2, {}, Common::EncodeCommandLz(pixels), 6)), ArgumentError);
    // A record size below its header and table: a negative payload length.
    EXPECT_THROW(read(Record(1, 1, 1, Table16(), {}, 0, -20)), ArgumentError);
    EXPECT_THROW(read(cut), EndOfStreamError);
    // Four bytes end inside the 10-byte header.
    EXPECT_THROW(read(Bytes{0, 0, 0, 1}), EndOfStreamError);
    // Coded data that needs more than the unpacked size.
    EXPECT_THROW(read(Record(0, 3, 2, {}, Common::EncodeCommandLz(pixels), 5)), InvalidDataError);
}

TEST(LegacySpriteFileTest, WrittenFramesReadBackThroughTheLoader) {
    Bytes plain(8 * 6), withLowIndices(8 * 6), noisy(8 * 6);
    // The three frames stress different things: long runs of equal pixels, the indexes 1 to 4 that
    // the default table would change, and 48 values without a repeat (7, 158, 53 and so on).
    for (std::size_t i = 0; i < plain.size(); ++i) {
        plain[i] = i < 20 ? 0 : 0x40;
        withLowIndices[i] = static_cast<uint8_t>(i % 6);
        noisy[i] = static_cast<uint8_t>(i * 151 + 7);
    }
    const std::vector<Bytes> frames = {plain, withLowIndices, noisy};
    MemoryStream stream;
    LegacySpriteFile::Write(stream, {8, 6}, frames);
    stream.SetPosition(0);

    SpriteFileALoader loader;
    FrameLoader::Frames read;
    ASSERT_TRUE(loader.TryParseFrames(stream, "unit.shp", read));
    // The loader puts the stream back, which lets the direct read further down start on the same
    // header.
    EXPECT_EQ(stream.Position(), 0);
    ASSERT_EQ(read.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(read[i]->Size(), Int2Pair(8, 6));
        EXPECT_EQ(Bytes(read[i]->Data().begin(), read[i]->Data().end()), frames[i]) << i;
    }
    EXPECT_EQ(LegacySpriteFile::Read(stream).FrameSize, Int2Pair(8, 6));

    // Another kind of file is left alone.
    for (const Bytes& other : {Bytes{}, Bytes{0, 0, 8, 0, 6, 0}, Bytes{1, 0, 8, 0, 6, 0, 200, 0, 0, 0}}) {
        MemoryStream file(other, false);
        FrameLoader::Frames none;
        EXPECT_FALSE(loader.TryParseFrames(file, "other.shp", none));
        EXPECT_EQ(file.Position(), 0);
    }
}

TEST(LegacySpriteFileTest, OffsetsNamingOneLargeFrameStayWithinTheLimits) {
    // Five offsets of one empty-payload frame of 65535 x 255 pixels: 83 MB.
    Bytes file;
    Put16(file, 5);
    Put16(file, 65535);
    Put16(file, 255);
    for (int32_t i = 0; i < 5; ++i) {
        // Three 16-bit header fields and five entries of 4 bytes take 26 bytes, so each entry
        // points at the single record behind the table. A short payload is padded with zeros,
        // which lets 36 bytes of file ask for five frames of 16711425 pixels.
        Put16(file, 26);
        Put16(file, 0);
    }
    const Bytes record = Record(2, 65535, 255, {}, {}, 0);
    file.insert(file.end(), record.begin(), record.end());
    MemoryStream stream(file, false);
    EXPECT_THROW(LegacySpriteFile::Read(stream), InvalidDataError);
}

TEST(LegacySpriteFileTest, FramesTheFileCannotHoldAreRefused) {
    Bytes allColours(256);
    for (std::size_t i = 0; i < allColours.size(); ++i) allColours[i] = static_cast<uint8_t>(i);
    struct Case {
        const char* name;
        Int2Pair size;
        std::vector<Bytes> frames;
    };
    // A 2 x 2 frame needs four pixels, not three. The frame record keeps its height in one byte,
    // so 256 rows do not fit, and neither does the length of a table with 256 entries.
    const std::vector<Case> cases = {
        {"no frames", {2, 2}, {}},
        {"wrong pixel count", {2, 2}, {Bytes(3)}},
        {"too tall", {1, 256}, {Bytes(256)}},
        {"all 256 colours", {16, 16}, {allColours}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream stream;
        EXPECT_THROW(LegacySpriteFile::Write(stream, c.size, c.frames), ArgumentError);
        // The check comes before any output, so a refused write leaves no partial file in the
        // stream.
        EXPECT_EQ(stream.Length(), 0);
    }
}

} // namespace SpriteFileAFrameTests
} // namespace Veltor::Tesk
