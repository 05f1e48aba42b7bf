/*
 * Builds isometric tile records in memory and checks how they decode into a colour plane and a
 * depth plane. Record writes a header, the two diamonds row by row and an optional extra block;
 * Decode places a stream at the record and calls IsoTileFile::DecodeTile. RowWidths serves both
 * the building of records and the expected values. The last test wraps a record in a whole file
 * with a table of offsets and reads it through the loader, which returns the tiles followed by
 * their depth views.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Tesk/Formats/Frames/IsoTileDepthView.h"
#include "Veltor.Mods.Tesk/Formats/Frames/IsoTileFile.h"
#include "Veltor.Mods.Tesk/Formats/Frames/IsoTileFileLoader.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Tesk {
namespace IsoTileFileTests {

using Bytes = std::vector<uint8_t>;

// Least significant byte first. Negative values come out in two's complement, so -1 is stored as
// FF FF FF FF.
void Put32(Bytes& out, int32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// The widths of the diamond's rows, as the file stores them.
std::vector<int32_t> RowWidths(int32_t h) {
    std::vector<int32_t> widths;
    int32_t r = 4;
    for (int32_t i = 0; i < h; ++i) {
        widths.push_back(r);
        // Rows grow by 4 up to row h / 2 - 1 and shrink after it. A height of 8 gives 4, 8, 12,
        // 16, 12, 8, 4, 0, so the last row is empty. An odd height ends below zero: 3 gives 4, 0,
        // -4.
        r += i >= h / 2 - 1 ? -4 : 4;
    }
    return widths;
}

// A block of pixels stored behind the diamonds, with its own position and size. Both planes should
// hold width x height bytes; Record does not check this, which lets tests give sizes without data.
struct Extra {
    int32_t x, y, width, height;
    Bytes colours, depths;
};

// A tile record behind `lead` bytes (so that it does not stand at 0); the
// colour diamond holds 1, 2, 3 ... row by row, the depth diamond 5.
Bytes Record(int32_t h, const Extra* extra, std::size_t lead = 4) {
    // The header is 20 bytes of filler, the four block values, a word saying whether a block
    // follows and 12 more filler bytes, 52 in all. The lead matters because a tile at position 0
    // counts as missing.
    Bytes out(lead + 20, 0xCC);
    Put32(out, extra ? extra->x : 0);
    Put32(out, extra ? extra->y : 0);
    Put32(out, extra ? extra->width : 0);
    Put32(out, extra ? extra->height : 0);
    Put32(out, extra ? 1 : 0);
    out.insert(out.end(), 12, 0xCC);
    // Wraps after 255, so in a diamond of 576 pixels the colours repeat and the 256th pixel has
    // colour 0.
    uint8_t colour = 1;
    for (int32_t width : RowWidths(h))
        for (int32_t k = 0; k < width; ++k) out.push_back(colour++);
    for (int32_t width : RowWidths(h))
        if (width > 0) out.insert(out.end(), static_cast<std::size_t>(width), 5);
    if (extra) {
        out.insert(out.end(), extra->colours.begin(), extra->colours.end());
        out.insert(out.end(), extra->depths.begin(), extra->depths.end());
    }
    return out;
}

IsoTileFrame Decode(const Bytes& bytes, Int2Pair size, int32_t column = 0, int32_t row = 0, int64_t at = 4) {
    MemoryStream stream(bytes, false);
    stream.SetPosition(at);
    return IsoTileFile::DecodeTile(stream, size, column, row);
}

// The diamond's rows hold 576 pixels in a plane of 48 x 24 = 1152, each row centred and the rest
// left at 0.
TEST(IsoTileFileTest, DiamondRowsFillTheCentredRows) {
    const IsoTileFrame tile = Decode(Record(24, nullptr), {48, 24});
    EXPECT_EQ(tile.Size(), Int2Pair(48, 24));
    EXPECT_EQ(tile.FrameSize(), Int2Pair(48, 24));
    EXPECT_EQ(tile.Offset().X, 0.0f);
    EXPECT_EQ(tile.Offset().Y, 0.0f);
    ASSERT_EQ(tile.Data().size(), 48u * 24u);
    const std::vector<int32_t> widths = RowWidths(24);
    EXPECT_EQ(widths[11], 48);
    EXPECT_EQ(widths[12], 44);
    EXPECT_EQ(widths[23], 0);
    int32_t stored = 0;
    for (int32_t width : widths) stored += width;
    EXPECT_EQ(stored, 576);
    // Row 0: 4 pixels in the middle; row 11: the whole width.
    EXPECT_EQ(tile.Data()[21], 0);
    // Row 0 is 4 pixels wide, so it starts at column (48 - 4) / 2 = 22 and ends at 25.
    EXPECT_EQ(tile.Data()[22], 1);
    EXPECT_EQ(tile.Data()[25], 4);
    EXPECT_EQ(tile.Data()[26], 0);
    // Rows 0 to 10 hold 4 x (1 + 2 + ... + 11) = 264 pixels, so row 11 starts with the 265th,
    // whose colour wraps to 9.
    EXPECT_EQ(tile.Data()[11 * 48], static_cast<uint8_t>(1 + 4 * 66));
    std::size_t depthPixels = 0;
    for (uint8_t depth : tile.DepthData()) depthPixels += depth == 5;
    EXPECT_EQ(depthPixels, 576u);
    EXPECT_EQ(tile.PixelType(), 0);
    EXPECT_FALSE(tile.DisableExportPadding());
}

TEST(IsoTileFileTest, ExtraBlockWidensThePlanes) {
    // A block of 16 x 10 above the diamond of the tile at column 1, row 1
    // (dx 0, dy 8): y - dy = -10.
    Extra above{0, -2, 16, 10, Bytes(160, 0), Bytes(160, 40)};
    above.colours[0] = 9;
    const IsoTileFrame tile = Decode(Record(8, &above), {16, 8}, 1, 1);
    // The block reaches 10 rows above the tile, so the planes grow from 8 to 18 rows. The offset
    // is half of that, -5, which keeps the diamond where it was around the centre.
    EXPECT_EQ(tile.Size(), Int2Pair(16, 18));
    EXPECT_EQ(tile.Offset().X, 0.0f);
    EXPECT_EQ(tile.Offset().Y, -5.0f);
    EXPECT_EQ(tile.Data()[0], 9);
    EXPECT_EQ(tile.Data()[10 * 16 + 6], 1); // the diamond's first row, 10 rows down
    EXPECT_EQ(tile.DepthData()[10 * 16 + 6], 5);

    // Over the diamond: colour 0 keeps it, depth 0 clears it, depth 32 keeps it.
    Extra over{0, 0, 16, 1, Bytes(16, 0), Bytes(16, 0)};
    // Row 0 of the diamond covers columns 6 to 9 with the colours 1 to 4. Colour and depth follow
    // separate rules: column 6 takes the new colour but loses its depth, and column 7 keeps both.
    over.colours[6] = 7;
    over.depths[7] = 32;
    const IsoTileFrame covered = Decode(Record(8, &over), {16, 8});
    EXPECT_EQ(covered.Size(), Int2Pair(16, 8));
    EXPECT_EQ(covered.Data()[6], 7);
    EXPECT_EQ(covered.Data()[7], 2);
    EXPECT_EQ(covered.Data()[8], 3);
    EXPECT_EQ(covered.DepthData()[6], 0);
    EXPECT_EQ(covered.DepthData()[7], 5);
    EXPECT_EQ(covered.DepthData()[8], 0);

    // The view shows the depth plane as its pixel data and takes its size and offset from the
    // tile, so the two line up when drawn.
    const IsoTileDepthView view(std::make_shared<IsoTileFrame>(Decode(Record(8, &above), {16, 8}, 1, 1)));
    EXPECT_EQ(view.Size(), Int2Pair(16, 18));
    EXPECT_EQ(view.FrameSize(), Int2Pair(16, 18));
    EXPECT_EQ(view.Offset().Y, -5.0f);
    EXPECT_EQ(view.Data()[10 * 16 + 6], 5);
}

TEST(IsoTileFileTest, MissingAndBrokenTiles) {
    // The stream stands at 0, which means there is no tile: the result is an empty frame, although
    // a complete record is present.
    const IsoTileFrame empty = Decode(Record(8, nullptr), {8, 8}, 0, 0, 0);
    EXPECT_EQ(empty.Size(), Int2Pair(0, 0));
    EXPECT_TRUE(empty.Data().empty());
    EXPECT_TRUE(empty.DepthData().empty());

    Bytes cut = Record(8, nullptr);
    cut.pop_back();
    EXPECT_THROW(Decode(cut, {8, 8}), EndOfStreamError);
    Extra negative{0, 0, -1, 4, {}, {}};
    EXPECT_THROW(Decode(Record(8, &negative), {8, 8}), InvalidDataError);
    // A block far away would need planes of gigabytes: refused before they exist.
    Extra far{2000000000, 2000000000, 1, 1, {1}, {1}};
    EXPECT_THROW(Decode(Record(8, &far), {8, 8}), InvalidDataError);
    Extra wide{0, 0, 1 << 20, 1 << 10, {}, {}};
    // The block claims 2^30 pixels and the record holds none of them. InvalidDataError rather than
    // EndOfStreamError shows that the size is judged before the pixels are read.
    EXPECT_THROW(Decode(Record(8, &wide), {8, 8}), InvalidDataError);
    // Rows wider than the tile are stored outside the planes.
    EXPECT_THROW(Decode(Record(8, nullptr), {2, 8}), IndexOutOfRangeError);
    // An odd height leads to a row of -4 pixels, which must be refused and not taken as a length.
    EXPECT_THROW(Decode(Record(3, nullptr), {8, 3}), InvalidDataError);
    EXPECT_THROW(Decode(Record(8, nullptr), {-8, 8}), ArgumentOutOfRangeError);
}

TEST(IsoTileFileLoaderTest, TilesAndDepthViewsTakeTheirIndexes) {
    // Two columns, one row: a tile at column 0, none at column 1.
    Bytes file = {'V', 'T', 'I', 'S'};
    Put32(file, 2);
    Put32(file, 1);
    Put32(file, 16);
    Put32(file, 8);
    // The tag, four header words and two table entries fill 28 bytes, so the first record starts
    // there. The 0 after it marks column 1 as having no tile.
    Put32(file, 28);
    Put32(file, 0);
    const Bytes record = Record(8, nullptr, 0);
    file.insert(file.end(), record.begin(), record.end());
    MemoryStream stream(file, false);
    IsoTileFileLoader loader;
    FrameLoader::Frames frames;
    ASSERT_TRUE(loader.TryParseFrames(stream, "t.iso", frames));
    // Two tiles come first, then their two depth views in the same order, so the view of tile i is
    // at i + 2. A missing tile keeps its place as an empty frame, or the later indexes would
    // shift.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0]->Size(), Int2Pair(16, 8));
    EXPECT_EQ(frames[1]->Size(), Int2Pair(0, 0));
    EXPECT_NE(dynamic_cast<const IsoTileDepthView*>(frames[2].get()), nullptr);
    EXPECT_EQ(frames[2]->Data()[6], 5);
    EXPECT_TRUE(frames[3]->Data().empty());
    EXPECT_EQ(stream.Position(), 0);

    MemoryStream other(Bytes{'V', 'T', 'T', 'L', 0, 0}, false);
    // An unknown tag is answered with false so that another loader may try the file. Once the tag
    // matches, a bad header throws, as the negative column count below does.
    EXPECT_FALSE(loader.TryParseFrames(other, "t.til", frames));
    Bytes negative = {'V', 'T', 'I', 'S'};
    Put32(negative, -1);
    Put32(negative, 1);
    Put32(negative, 8);
    Put32(negative, 8);
    MemoryStream negativeStream(negative, false);
    EXPECT_THROW(loader.TryParseFrames(negativeStream, "t.iso", frames), InvalidDataError);
}

} // namespace IsoTileFileTests
} // namespace Veltor::Tesk
