/*
 * Checks sprite and tile decoding, from raw bytes up to trimmed frames. Small helpers build the
 * input: one makes a frame from a plain pixel list, another lays out a whole sprite file byte by
 * byte, so expected offsets come from layout arithmetic and not from the reader. Those files go
 * through the record reader, which resolves references and decodes pixels, and through the full
 * reader, which also trims. Further tests cover the writer's round trip, broken input, the
 * callbacks and two tile loaders.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/LegacyFormats/CommandLz.h"
#include "Veltor.Mods.Tesk/Formats/Frames/OptionalSourceViewA.h"
#include "Veltor.Mods.Tesk/Formats/Frames/OptionalSourceViewB.h"
#include "Veltor.Mods.Tesk/Formats/Frames/SpriteFileCFrame.h"
#include "Veltor.Mods.Tesk/Formats/Frames/SpriteFileCLambdas.h"
#include "Veltor.Mods.Tesk/Formats/Frames/SpriteFileCReader.h"
#include "Veltor.Mods.Tesk/Formats/Frames/TileFileLoaders.h"
#include "Veltor.Mods.Tesk/Formats/Frames/TrimmedSpriteFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Tesk {
namespace SpriteFileCTests {

using Bytes = std::vector<uint8_t>;

// Width and height travel in the shared header that the frame points to, not in the frame itself.
// The helper does not compare the pixel count with w * h, so a test can hand over a buffer that is
// too short.
SpriteFileCFrame Source(int32_t w, int32_t h, Bytes pixels) {
    SpriteFileCFrame frame;
    frame.Owner = std::make_shared<SpriteFileCHeader>(SpriteFileCHeader{1, w, h});
    frame.SetData(std::move(pixels));
    return frame;
}

// A set pixel's value tells its place: (2, 2) holds 14 and (5, 5) holds 20. It is at least 10 for
// coordinates from 0 up, so it can't be mistaken for the zero background. Coordinates must lie
// inside the area, as the index is not checked.
Bytes Pixels(int32_t w, int32_t h, std::initializer_list<std::pair<int32_t, int32_t>> set) {
    Bytes pixels(static_cast<std::size_t>(w * h), 0);
    for (auto [x, y] : set) pixels[static_cast<std::size_t>(y * w + x)] = static_cast<uint8_t>(10 + x + y);
    return pixels;
}

TEST(TrimmedSpriteFrameTest, CropsToTheGrownEvenBox) {
    struct Case {
        const char* name;
        int32_t w, h;
        Bytes pixels;
        Int2Pair size;
        float offsetX, offsetY;
        Bytes expected;
    };
    // The box around the nonzero pixels grows by one on each side, is clamped to the frame, then
    // has its width and height rounded up to even. The offset is the box centre minus the frame
    // centre. In the first case pixel 2 grows to 1..3, three wide, padded to 4, and the offset is
    // 1 + 4/2 - 5/2 = 0.5. At the top left edge the clamp leaves columns 0..2, padded to 4, which
    // gives 0 + 2 - 3 = -1.
    const std::vector<Case> cases = {
        {"one pixel in the middle",
         5,
         5,
         Pixels(5, 5, {{2, 2}}),
         {4, 4},
         0.5f,
         0.5f,
         {0, 0, 0, 0, 0, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"box at the top left edge",
         6,
         4,
         Pixels(6, 4, {{0, 0}, {1, 0}}),
         {4, 2},
         -1.0f,
         -1.0f,
         {10, 11, 0, 0, 0, 0, 0, 0}},
        {"box at the bottom right edge", 6, 6, Pixels(6, 6, {{5, 5}}), {2, 2}, 2.0f, 2.0f, {0, 0, 0, 20}},
        {"all zero", 8, 8, Bytes(64, 0), {0, 0}, 0.0f, 0.0f, {}},
        {"no pixel area", 0, 4, Bytes(), {0, 0}, 0.0f, 0.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TrimmedSpriteFrame frame = TrimmedSpriteFrame::Create(Source(c.w, c.h, c.pixels));
        EXPECT_EQ(frame.Size(), c.size);
        // A source without a nonzero pixel loses its frame size too: the 8 by 8 case reports (0,
        // 0), not (8, 8).
        EXPECT_EQ(frame.FrameSize(), c.size == Int2Pair() ? Int2Pair() : Int2Pair(c.w, c.h));
        EXPECT_EQ(frame.Offset().X, c.offsetX);
        EXPECT_EQ(frame.Offset().Y, c.offsetY);
        EXPECT_EQ(Bytes(frame.Data().begin(), frame.Data().end()), c.expected);
        EXPECT_EQ(frame.PixelType(), 0);
        EXPECT_FALSE(frame.DisableExportPadding());
    }
}

TEST(TrimmedSpriteFrameTest, AFrameFilledToItsEdgesKeepsTheSourcePixels) {
    // The four pixels touch all four sides, so the box is the whole frame. The odd height of 3
    // then stays as it is, without padding to 4.
    const SpriteFileCFrame source = Source(4, 3, Pixels(4, 3, {{0, 1}, {3, 1}, {1, 0}, {2, 2}}));
    const TrimmedSpriteFrame frame = TrimmedSpriteFrame::Create(source);
    // Equal addresses show that the pixels are shared with the source and not copied.
    EXPECT_EQ(frame.Data().data(), source.Data().data());
    EXPECT_EQ(frame.Size(), Int2Pair(4, 3));
    EXPECT_EQ(frame.FrameSize(), Int2Pair(4, 3));
    EXPECT_EQ(frame.Offset().X, 0.0f);
    EXPECT_EQ(frame.Offset().Y, 0.0f);
    // A 4 by 3 frame needs 12 pixels and gets 11, which must end in an error and not in a read
    // past the buffer.
    EXPECT_THROW(TrimmedSpriteFrame::Create(Source(4, 3, Bytes(11, 1))), IndexOutOfRangeError);
}

TEST(SpriteFileCFrameTest, RecordReadsAndWritesBack) {
    // The first three bytes are a little-endian offset and the fourth is the format, then come two
    // 16-bit reference fields: 0x10, 0x20, 0x30 give 0x302010.
    const Bytes record = {0x10, 0x20, 0x30, 0x80, 0x05, 0x00, 0x07, 0x00};
    MemoryStream in(record, false);
    auto owner = std::make_shared<SpriteFileCHeader>(SpriteFileCHeader{1, 6, 3});
    SpriteFileCFrame frame;
    frame.Read(in, owner);
    EXPECT_EQ(frame.DataOffset, 0x302010);
    EXPECT_EQ(frame.Format, 0x80);
    EXPECT_EQ(frame.ReferenceOffset, 5);
    EXPECT_EQ(frame.ReferenceFormat, 7);
    EXPECT_EQ(frame.Size(), Int2Pair(6, 3));
    EXPECT_EQ(frame.FrameSize(), Int2Pair(6, 3));
    EXPECT_TRUE(frame.Data().empty());
    MemoryStream out;
    frame.Write(out);
    EXPECT_EQ(out.Bytes(), record);
    // The first read used up all eight bytes, so a second one finds the stream at its end.
    EXPECT_THROW(frame.Read(in, owner), EndOfStreamError);
}

// A sprite file C built by hand: header, records, then length-prefixed coded data.
struct FileBuilder {
    // The coded bytes must already be compressed. The reference is a data offset in the file, not
    // a frame index, and the reader looks at it for format 0x40.
    struct Frame {
        uint16_t format;
        int32_t reference;
        Bytes coded;
    };
    int32_t w, h;
    std::vector<Frame> frames;

    // Writes the low 16 bits, low byte first; higher bits are dropped, so values up to 65535
    // survive.
    static void Put16(Bytes& out, int32_t value) {
        out.push_back(static_cast<uint8_t>(value));
        out.push_back(static_cast<uint8_t>(value >> 8));
    }
    // Data offsets of the frames, in order.
    std::vector<int32_t> Offsets() const {
        std::vector<int32_t> offsets;
        // Data starts after the 6-byte header and one 8-byte record per frame, and each frame
        // takes a 4-byte length plus its coded bytes. With three frames the first offset is 6 + 24
        // = 30.
        int32_t at = 6 + 8 * static_cast<int32_t>(frames.size());
        for (const Frame& f : frames) {
            offsets.push_back(at);
            at += 4 + static_cast<int32_t>(f.coded.size());
        }
        return offsets;
    }
    Bytes Build() const {
        Bytes out;
        Put16(out, static_cast<int32_t>(frames.size()));
        Put16(out, w);
        Put16(out, h);
        const std::vector<int32_t> offsets = Offsets();
        for (std::size_t i = 0; i < frames.size(); ++i) {
            // Offset and format share one 32-bit word, with the format in the top byte. The offset
            // must therefore stay below 2^24, or it would spill into the format.
            const uint32_t place = static_cast<uint32_t>(offsets[i]) | (uint32_t{frames[i].format} << 24);
            for (int s = 0; s < 32; s += 8) out.push_back(static_cast<uint8_t>(place >> s));
            Put16(out, frames[i].reference);
            Put16(out, 0);
        }
        for (const Frame& f : frames) {
            for (int s = 0; s < 32; s += 8) out.push_back(static_cast<uint8_t>(f.coded.size() >> s));
            out.insert(out.end(), f.coded.begin(), f.coded.end());
        }
        return out;
    }
};

TEST(SpriteFileCReaderTest, ChangeFramesApplyToTheirReference) {
    const Bytes key = Pixels(4, 4, {{1, 1}, {2, 1}});
    // Changes are XORed onto the reference, so zero bytes keep its pixels. Pixel (1, 1) has index
    // 1 * 4 + 1 = 5; the stored byte is 12 ^ 20 = 24, and 12 ^ 24 gives 20 again.
    Bytes change(16, 0);
    change[5] = 12 ^ 20; // the pixel at (1, 1) turns from 12 to 20
    FileBuilder file{4, 4, {}};
    file.frames.push_back({0x80, 0, Common::EncodeCommandLz(key)});
    file.frames.push_back({0x20, 0, Common::EncodeCommandLz(change)});
    file.frames.push_back({0x40, 0, Common::EncodeCommandLz(change)});
    // Set only once all three frames are in the list, because every added record moves the data
    // offsets by 8.
    file.frames[2].reference = file.Offsets()[0];
    MemoryStream stream(file.Build(), false);

    const auto records = SpriteFileCReader::ReadRecordFrames(stream);
    // The position is back at the start, which lets the same stream be read again by Read below.
    EXPECT_EQ(stream.Position(), 0);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(Bytes(records[0]->Data().begin(), records[0]->Data().end()), key);
    Bytes changed = key;
    changed[5] = 20;
    // Format 0x20 takes the frame before it, while 0x40 finds its reference by data offset. Both
    // lead to the first record here, so both must decode to the same pixels.
    EXPECT_EQ(records[1]->ReferenceFrame, records[0].get());
    EXPECT_EQ(Bytes(records[1]->Data().begin(), records[1]->Data().end()), changed);
    EXPECT_EQ(records[2]->ReferenceFrame, records[0].get());
    EXPECT_EQ(Bytes(records[2]->Data().begin(), records[2]->Data().end()), changed);

    const FrameLoader::Frames frames = SpriteFileCReader::Read(stream);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0]->Size(), Int2Pair(4, 4)); // the grown box (0..3, 0..2) padded to even
    EXPECT_EQ(frames[0]->FrameSize(), Int2Pair(4, 4));
}

TEST(SpriteFileCReaderTest, WrittenFramesReadBack) {
    const std::vector<Bytes> frames = {Pixels(6, 5, {{0, 0}, {5, 4}}), Pixels(6, 5, {{3, 2}}), Bytes(30, 7)};
    MemoryStream stream;
    SpriteFileCReader::Write(stream, {6, 5}, frames);
    stream.SetPosition(0);
    const auto records = SpriteFileCReader::ReadRecordFrames(stream);
    ASSERT_EQ(records.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(Bytes(records[i]->Data().begin(), records[i]->Data().end()), frames[i]) << i;
    // Five bytes can't be a 2 by 2 frame. An empty frame list is refused in the same way.
    const std::vector<Bytes> wrongSize = {Bytes(5)};
    EXPECT_THROW(SpriteFileCReader::Write(stream, {2, 2}, wrongSize), ArgumentError);
    EXPECT_THROW(SpriteFileCReader::Write(stream, {2, 2}, {}), ArgumentError);
}

TEST(SpriteFileCReaderTest, BrokenFilesGiveNoFrames) {
    const Bytes coded = Common::EncodeCommandLz(Bytes(16, 3));
    struct Case {
        const char* name;
        std::vector<FileBuilder::Frame> frames;
        // Part of the expected error text. The cases throw the same type, so only the text shows
        // that the intended check was the one that failed.
        std::string message;
    };
    // The self reference is the second frame's own data offset: 6 for the header, 16 for two
    // records, then 4 plus the first frame's coded size. In the last case 17 bytes unpack into a
    // frame of 4 * 4 = 16 pixels.
    const std::vector<Case> cases = {
        {"previous frame first", {{0x20, 0, coded}}, "first frame"},
        {"reference offset no frame has", {{0x80, 0, coded}, {0x40, 999, coded}}, "999"},
        {"reference to itself",
         {{0x80, 0, coded}, {0x40, 6 + 16 + 4 + static_cast<int32_t>(coded.size()), coded}},
         "not decoded"},
        {"unknown format", {{0x10, 0, coded}}, "format"},
        {"data longer than the frame", {{0x80, 0, Common::EncodeCommandLz(Bytes(17, 3))}}, "broken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileBuilder file{4, 4, c.frames};
        MemoryStream stream(file.Build(), false);
        try {
            SpriteFileCReader::Read(stream);
            ADD_FAILURE() << "no error";
        } catch (const InvalidDataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // The missing reference names both offsets.
    FileBuilder missing{4, 4, {{0x80, 0, coded}, {0x40, 999, coded}}};
    MemoryStream missingStream(missing.Build(), false);
    try {
        SpriteFileCReader::Read(missingStream);
    } catch (const InvalidDataError& error) {
        EXPECT_NE(std::string(error.what()).find(std::to_string(missing.Offsets()[1])), std::string::npos);
    }
    // Cut files and sizes beyond the limits.
    Bytes cut = FileBuilder{4, 4, {{0x80, 0, coded}}}.Build();
    // The length prefix now promises one byte more than the stream holds.
    cut.pop_back();
    MemoryStream cutStream(cut, false);
    EXPECT_THROW(SpriteFileCReader::Read(cutStream), EndOfStreamError);
    MemoryStream huge(FileBuilder{65535, 65535, {{0x80, 0, coded}}}.Build(), false);
    EXPECT_THROW(SpriteFileCReader::Read(huge), InvalidDataError);
    // Two records with one data offset.
    Bytes twice = FileBuilder{4, 4, {{0x80, 0, coded}, {0x80, 0, coded}}}.Build();
    // Copies the first 8-byte record (bytes 6 to 13) over the second, so both point at offset 22.
    // A reference by offset could then no longer tell the two frames apart.
    std::copy(twice.begin() + 6, twice.begin() + 14, twice.begin() + 14);
    MemoryStream twiceStream(twice, false);
    EXPECT_THROW(SpriteFileCReader::Read(twiceStream), InvalidDataError);
}

TEST(SpriteFileCLambdasTest, CallbacksGiveKeyValueFrameAndCoding) {
    SpriteFileCFrame frame = Source(2, 2, Bytes{0, 5, 0, 0});
    frame.DataOffset = 1234;
    EXPECT_EQ(SpriteFileCLambdas::DataOffsetOf(frame), 1234);
    EXPECT_EQ(&SpriteFileCLambdas::Self(frame), &frame);
    // The pixel at (1, 0) grows to cover the whole 2 by 2 frame, so trimming leaves the size
    // alone.
    EXPECT_EQ(SpriteFileCLambdas::Trim(frame).Size(), Int2Pair(2, 2));
    const Bytes bytes = {1, 2, 3, 1, 2, 3, 1, 2, 3};
    EXPECT_EQ(SpriteFileCLambdas::Encode(bytes), Common::EncodeCommandLz(bytes));
}

template <typename View>
void ExpectTileViews() {
    const View full(Bytes{1, 2, 3, 4, 5, 6}, {3, 2});
    EXPECT_EQ(full.Size(), Int2Pair(3, 2));
    EXPECT_EQ(full.FrameSize(), Int2Pair(3, 2));
    EXPECT_EQ(full.Data().size(), 6u);
    // An absent source has size zero but keeps its tile size as the frame size. Data set later is
    // taken up even here.
    View empty(std::nullopt, {3, 2});
    EXPECT_EQ(empty.Size(), Int2Pair(0, 0));
    EXPECT_EQ(empty.FrameSize(), Int2Pair(3, 2));
    EXPECT_TRUE(empty.Data().empty());
    EXPECT_EQ(empty.Offset().X, 0.0f);
    empty.SetData(Bytes{9});
    EXPECT_EQ(empty.Data().size(), 1u);
}

TEST(TileFileLoadersTest, TilesBecomeFramesAndEmptyTilesEmptyFrames) {
    ExpectTileViews<OptionalSourceViewA>();
    ExpectTileViews<OptionalSourceViewB>();

    // Builds the tag, a tile size of 2 by 2, the slot count, one byte per slot, then the images.
    // Image i consists of four bytes of value i + 1, so a decoded frame shows which image it came
    // from.
    auto file = [](std::string_view tag, Bytes slots, int32_t images) {
        Bytes out(tag.begin(), tag.end());
        FileBuilder::Put16(out, 2);
        FileBuilder::Put16(out, 2);
        FileBuilder::Put16(out, static_cast<int32_t>(slots.size()));
        out.insert(out.end(), slots.begin(), slots.end());
        for (int32_t i = 0; i < images; ++i) out.insert(out.end(), 4, static_cast<uint8_t>(i + 1));
        return out;
    };
    TileTemplateFileLoader templates;
    TileFileLoader tiles;
    // Slot 0 names image 1, slot 1 is empty (0xFF) and slot 2 names image 0, so the frames hold
    // twos, nothing and ones.
    MemoryStream stream(file(TileTemplateFileLoader::Tag, {1, 0xFF, 0}, 2), false);
    FrameLoader::Frames frames;
    // A foreign tag gives false, not an error, and the stream remains usable for the next loader.
    EXPECT_FALSE(tiles.TryParseFrames(stream, "t.tem", frames));
    ASSERT_TRUE(templates.TryParseFrames(stream, "t.tem", frames));
    EXPECT_EQ(stream.Position(), 0);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_NE(dynamic_cast<const OptionalSourceViewA*>(frames[0].get()), nullptr);
    EXPECT_EQ(Bytes(frames[0]->Data().begin(), frames[0]->Data().end()), Bytes(4, 2));
    EXPECT_EQ(frames[1]->Size(), Int2Pair(0, 0));
    EXPECT_EQ(frames[1]->FrameSize(), Int2Pair(2, 2));
    EXPECT_EQ(Bytes(frames[2]->Data().begin(), frames[2]->Data().end()), Bytes(4, 1));

    MemoryStream tileStream(file(TileFileLoader::Tag, {0}, 1), false);
    ASSERT_TRUE(tiles.TryParseFrames(tileStream, "t.til", frames));
    EXPECT_NE(dynamic_cast<const OptionalSourceViewB*>(frames[0].get()), nullptr);

    // Slot value 3 points past the two images in the file.
    MemoryStream missing(file(TileFileLoader::Tag, {0, 3}, 2), false);
    EXPECT_THROW(tiles.TryParseFrames(missing, "t.til", frames), InvalidDataError);
    // The tag matches, so the header that breaks off after the first size is an error and no
    // longer a plain false.
    MemoryStream cut(Bytes{'V', 'T', 'T', 'L', 2, 0}, false);
    EXPECT_THROW(tiles.TryParseFrames(cut, "t.til", frames), EndOfStreamError);
}

} // namespace SpriteFileCTests
} // namespace Veltor::Tesk
