/*
 * These tests build shape sheets byte by byte and check what the loader makes of them: frame
 * sizes, offsets, decoded pixels and errors. SheetBuilder lays out a file, then Load runs the full
 * sprite path over it, or Probe runs only the structural check. Both also require the stream to be
 * back at position 0 afterwards, so another reader could start on the same stream. Files that
 * should fail are sound sheets with one part broken, which ties each refusal to a single cause.
 */
#include "Veltor.Mods.Common/Loaders/ShapeSheetLoader.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/Loaders/ShapeSheetFrame.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace ShapeSheetLoaderTests {

using Bytes = std::vector<uint8_t>;

// Lays out a sheet: the header, the frame headers, then each frame's data
// (the data offsets are filled in as the data is placed).
class SheetBuilder {
public:
    SheetBuilder(uint16_t canvasWidth, uint16_t canvasHeight) : width_(canvasWidth), height_(canvasHeight) {}

    // Returns the builder so that frames can be chained in file order. With hasData false the
    // header's data offset is written as 0 and the data argument is ignored.
    SheetBuilder& Frame(uint16_t x, uint16_t y, uint16_t w, uint16_t h, uint8_t encoding, Bytes data,
                        bool hasData = true) {
        frames_.push_back({x, y, w, h, encoding, std::move(data), hasData});
        return *this;
    }

    Bytes Build() const {
        Bytes out;
        Put16(out, 0);
        Put16(out, width_);
        Put16(out, height_);
        Put16(out, static_cast<uint16_t>(frames_.size()));
        // The data area starts behind the 8 byte header and 24 bytes per frame header, so at 32
        // for one frame and at 104 for four.
        uint32_t dataAt = static_cast<uint32_t>(8 + 24 * frames_.size());
        Bytes data;
        for (const auto& f : frames_) {
            Put16(out, f.x);
            Put16(out, f.y);
            Put16(out, f.w);
            Put16(out, f.h);
            out.push_back(f.encoding);
            // Non-zero filler: a reader that took one of these 11 bytes for a field would get a
            // wrong value rather than a harmless 0.
            out.insert(out.end(), 11, 0xAA);
            // Offsets count from the start of the file. With four frames whose data take 8, 2 and
            // 9 bytes, the first three sit at 104, 112 and 114.
            const uint32_t offset = f.hasData ? dataAt + static_cast<uint32_t>(data.size()) : 0;
            for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(offset >> (8 * k)));
            if (f.hasData) data.insert(data.end(), f.data.begin(), f.data.end());
        }
        out.insert(out.end(), data.begin(), data.end());
        return out;
    }

    static void Put16(Bytes& out, uint32_t value) {
        out.push_back(static_cast<uint8_t>(value));
        out.push_back(static_cast<uint8_t>(value >> 8));
    }

private:
    struct Entry {
        uint16_t x, y, w, h;
        uint8_t encoding;
        Bytes data;
        bool hasData;
    };
    uint16_t width_, height_;
    std::vector<Entry> frames_;
};

// Expects acceptance. A decoding error passes through to the caller, which the failure tests rely
// on.
FrameLoader::Frames Load(const Bytes& file) {
    MemoryStream stream(file, false);
    ShapeSheetLoader loader;
    FrameLoader::Frames frames;
    std::unique_ptr<TypeIndexedSet> metadata;
    EXPECT_TRUE(loader.TryParseSprite(stream, "sheet.shp", frames, metadata));
    EXPECT_EQ(stream.Position(), 0);
    return frames;
}

// The position check holds for refused files too, even one too short for its header.
bool Probe(const Bytes& file) {
    MemoryStream stream(file, false);
    const bool sheet = ShapeSheetLoader::IsShapeSheet(stream);
    EXPECT_EQ(stream.Position(), 0);
    return sheet;
}

Bytes Rows(int rows, int width, uint8_t first) {
    Bytes out;
    for (int i = 0; i < rows * width; ++i) out.push_back(static_cast<uint8_t>(first + i));
    return out;
}

// Odd sizes are rounded up to even ones: 5 x 3 becomes 6 x 4 and 21 x 10 becomes 22 x 10. Source
// rows stay 5 bytes long but are placed 6 apart, so the second row's first value, 6, lands at
// index 6.
TEST(ShapeSheetLoaderTest, RawRowsLandInEvenSizedFrames) {
    const auto frames = Load(
        SheetBuilder(40, 30).Frame(10, 4, 5, 3, 0, Rows(3, 5, 1)).Frame(10, 4, 21, 10, 1, Rows(10, 21, 0)).Build());
    ASSERT_EQ(frames.size(), 2u);
    const ImageFrame& small = *frames[0];
    EXPECT_EQ(small.PixelType(), 0);
    EXPECT_EQ(small.Size(), Int2Pair(6, 4));
    EXPECT_EQ(small.FrameSize(), Int2Pair(40, 30));
    const auto data = small.Data();
    ASSERT_EQ(data.size(), 24u);
    EXPECT_EQ(data[0], 1);
    EXPECT_EQ(data[6], 6);
    EXPECT_EQ(data[12], 11);
    EXPECT_EQ(data[5], 0);  // the added column
    EXPECT_EQ(data[18], 0); // the added row
    // (22 - 40) / 2 + 10, (10 - 30) / 2 + 4
    EXPECT_EQ(frames[1]->Size(), Int2Pair(22, 10));
    EXPECT_EQ(frames[1]->Offset(), Float2Vector(1.0f, -6.0f));
}

TEST(ShapeSheetLoaderTest, FixedLengthAndZeroRunRows) {
    // Fixed length 2 + 3 for each of two rows; a length of 2 reads nothing.
    const Bytes fixed{5, 0, 1, 2, 3, 4, 5, 6};
    const Bytes nothing{2, 0};
    // Zero-run rows: "7 0 2 8" and "9".
    const Bytes runs{6, 0, 7, 0, 2, 8, 3, 0, 9};
    // The fixed-length frame has one length word for all its rows, while each zero-run row starts
    // with its own. Both lengths include their own two bytes.
    const auto frames = Load(SheetBuilder(8, 8)
                                 .Frame(0, 0, 4, 2, 2, fixed)
                                 .Frame(0, 0, 4, 2, 2, nothing)
                                 .Frame(0, 0, 4, 2, 3, runs)
                                 .Frame(0, 0, 4, 2, 3, {}, false)
                                 .Build());
    ASSERT_EQ(frames.size(), 4u);
    auto bytes = [&](int f) { return Bytes(frames[f]->Data().begin(), frames[f]->Data().end()); };
    EXPECT_EQ(bytes(0), (Bytes{1, 2, 3, 0, 4, 5, 6, 0}));
    EXPECT_EQ(bytes(1), Bytes(8, 0));
    // Row one has length 6, so four bytes follow: 7, then a 0 with the count 2, then 8. Row two
    // has length 3 and holds only the 9; the rest stays zero.
    EXPECT_EQ(bytes(2), (Bytes{7, 0, 0, 8, 9, 0, 0, 0}));
    // Offset 0 means no pixels at all, unlike the length of 2 above, which still yields a full
    // buffer of zeros.
    EXPECT_TRUE(bytes(3).empty());
    const auto& noData = static_cast<const ShapeSheetFrame&>(*frames[3]);
    EXPECT_EQ(noData.DataOffset(), 0u);
    EXPECT_EQ(noData.Encoding(), 3);
}

TEST(ShapeSheetLoaderTest, TheProbeChecksTheStructure) {
    struct Case {
        const char* name;
        Bytes file;
        bool accepted;
    };
    Bytes notZero = SheetBuilder(4, 4).Frame(0, 0, 2, 2, 0, Rows(2, 2, 1)).Build();
    notZero[0] = 1;
    Bytes tableTooLong = SheetBuilder(4, 4).Frame(0, 0, 2, 2, 0, {}).Build();
    // Byte 6 is the low byte of the frame count. Nine headers would need 8 + 9 * 24 = 224 bytes,
    // and the file has 32.
    tableTooLong[6] = 9;
    const std::vector<Case> cases = {
        {"raw frame", SheetBuilder(4, 4).Frame(0, 0, 2, 2, 0, Rows(2, 2, 1)).Build(), true},
        {"all empty, non-zero encodings",
         SheetBuilder(4, 4).Frame(0, 0, 0, 0, 5, {}, false).Frame(0, 0, 0, 0, 9, {}, false).Build(), true},
        {"first frame with pixels encoded 4",
         SheetBuilder(4, 4).Frame(0, 0, 0, 0, 1, {}, false).Frame(0, 0, 2, 2, 4, {}).Build(), false},
        {"an empty frame of encoding 0", SheetBuilder(4, 4).Frame(0, 0, 2, 0, 0, {}, false).Build(), false},
        {"first word not zero", notZero, false},
        {"frame table past the end", tableTooLong, false},
        {"header only", Bytes{0, 0, 4, 0, 4, 0, 0, 0}, false},
        {"too short for its header", Bytes{0, 0, 4}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Probe(c.file), c.accepted) << c.name;
}

TEST(ShapeSheetLoaderTest, BrokenFramesFailNamingTheFrame) {
    // Only InvalidDataError is turned into text. Another exception type escapes and fails the
    // test.
    auto failure = [](const Bytes& file) -> std::string {
        try {
            Load(file);
        } catch (const InvalidDataError& e) {
            return e.what();
        }
        return "accepted";
    };
    // Row length below 2.
    EXPECT_NE(failure(SheetBuilder(4, 4).Frame(0, 0, 2, 2, 0, Rows(2, 2, 1)).Frame(0, 0, 2, 2, 2, {1, 0}).Build())
                  .find("Frame 1"),
              std::string::npos);
    // A fixed row that runs past the frame (its last row would end at 6 + 4 of 8).
    EXPECT_NE(failure(SheetBuilder(4, 4)
                          .Frame(0, 0, 2, 4, 2, {6, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})
                          .Build())
                  .find("past the end of the frame"),
              std::string::npos);
    // Zero runs past the frame.
    EXPECT_NE(failure(SheetBuilder(4, 4).Frame(0, 0, 2, 2, 3, {4, 0, 0, 9, 4, 0, 0, 1}).Build()).find("Frame 0"),
              std::string::npos);
    // A frame far beyond the limits never allocates its pixels.
    EXPECT_NE(failure(SheetBuilder(4, 4).Frame(0, 0, 65000, 65000, 0, {1}).Build()).find("outside the limits"),
              std::string::npos);
    // Data beyond the stream: the stream's error.
    Bytes shortData = SheetBuilder(4, 4).Frame(0, 0, 2, 2, 0, Rows(2, 2, 1)).Build();
    // Leaves 3 of the 4 pixel bytes; the headers stay whole, so the read fails in the pixel data.
    shortData.pop_back();
    MemoryStream stream(shortData, false);
    EXPECT_THROW(ShapeSheetLoader::ReadFrames(stream), EndOfStreamError);
}

} // namespace ShapeSheetLoaderTests
} // namespace Veltor::Common
