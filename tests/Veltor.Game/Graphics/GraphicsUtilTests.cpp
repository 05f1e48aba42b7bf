/*
 * Checks the pixel and vertex helpers behind sprite drawing, down to single bytes and bits.
 * Colours are handled as ARGB words, while a sheet stores its pixels as blue, green, red, alpha,
 * so many checks turn one order into the other. The quad tests share one corner order, which the
 * indices, the positions and the texture coordinates all have to follow. Buffers are often filled
 * with a marker value first, so that a write outside the requested area shows up.
 */
#include "Veltor.Game/Graphics/GraphicsUtil.h"
#include "Veltor.Game/Graphics/IntFlagBits.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrameWithSecondary.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numbers>
#include <vector>

namespace Veltor {
namespace GraphicsUtilTests {

// Builds a frame at scale 1 with the default offset. The bounds go through as given, so a negative
// height makes a flipped frame.
SpriteFrame FrameOn(const std::shared_ptr<Sheet>& sheet, IntRect bounds, uint8_t channel) {
    return SpriteFrame::CreateDefaultOffset(sheet, bounds.Location(), bounds.Size(), channel, 1.0f);
}

// Rotated corners come from float sine and cosine, so they are compared with a tolerance instead
// of exactly.
void ExpectNear(Float3Vector v, float x, float y, float z) {
    EXPECT_NEAR(v.X, x, 1e-5f);
    EXPECT_NEAR(v.Y, y, 1e-5f);
    EXPECT_NEAR(v.Z, z, 1e-5f);
}

// With alpha 0x80 (128), red 255 becomes 255 * 128 / 255 = 128 (0x80), green 128 becomes 64.25,
// kept as 0x40, and blue 64 becomes 32.1, kept as 0x20. Alpha itself does not change.
TEST(GraphicsUtilTest, PremultiplyAlphaTruncatesHalfUpRoundedChannels) {
    EXPECT_EQ(GraphicsUtil::PremultiplyAlpha(0xFF123456u), 0xFF123456u);
    EXPECT_EQ(GraphicsUtil::PremultiplyAlpha(0x80FF8040u), 0x80804020u);
    EXPECT_EQ(GraphicsUtil::PremultiplyAlpha(0x00FFFFFFu), 0u);
}

TEST(GraphicsUtilTest, BlendPremultipliedMixesTheTwoColours) {
    EXPECT_EQ(GraphicsUtil::BlendPremultiplied(0xFF000000u, 0xFFFFFFFFu, 0.0f), 0xFF000000u);
    EXPECT_EQ(GraphicsUtil::BlendPremultiplied(0xFF000000u, 0xFFFFFFFFu, 1.0f), 0xFFFFFFFFu);
    // Half of 255 is 127.5 for both channels; the expected result gives 127 (0x7F) to the first
    // colour's red and 128 (0x80) to the second colour's blue.
    EXPECT_EQ(GraphicsUtil::BlendPremultiplied(0xFFFF0000u, 0xFF0000FFu, 0.5f), 0xFF7F0080u);
    // A transparent first colour still lets the second one through.
    EXPECT_EQ(GraphicsUtil::BlendPremultiplied(0x00000000u, 0xFF00FF00u, 1.0f), 0xFF00FF00u);
}

// The turn is about the centre of the quad, not its origin: a 2 x 4 quad at zero has its centre at
// (1, 2) and after a quarter turn covers x -1 to 3 and y 1 to 3. Unrotated, the corners run
// top-left, top-right, bottom-right, bottom-left, and each keeps its index when it turns.
TEST(GraphicsUtilTest, RotatedQuadCornersKeepTheSpriteQuadOrder) {
    auto corners =
        GraphicsUtil::RotatedQuadCorners(Float3Vector::Zero, Float3Vector(2, 4, 0), std::numbers::pi_v<float> / 2);
    ExpectNear(corners[0], -1, 3, 0);
    ExpectNear(corners[1], -1, 1, 0);
    ExpectNear(corners[2], 3, 1, 0);
    ExpectNear(corners[3], 3, 3, 0);
    // Without rotation, position and size are truncated separately: 10.7 and 5.9 give x 10 and
    // width 5, although the quad reaches 16.6.
    EXPECT_EQ(GraphicsUtil::QuadBounds(Float3Vector(10.7f, 20.2f, 0), Float3Vector(5.9f, 3.1f, 0), 0),
              IntRect(10, 20, 5, 3));
    // Corners at 1 -+ sqrt(2): the truncated minimum and the ceiling of the maximum.
    EXPECT_EQ(GraphicsUtil::QuadBounds(Float3Vector::Zero, Float3Vector(2, 2, 0), std::numbers::pi_v<float> / 4),
              IntRect(0, 0, 3, 3));
}

TEST(GraphicsUtilTest, QuadIndicesRepeatTheSixIndexPattern) {
    // Two triangles share the diagonal from corner 0 to corner 2, and the next quad adds 4 to each
    // index. This matches four vertices per quad in the order the corner test pins.
    EXPECT_EQ(GraphicsUtil::CreateQuadIndices(2), (std::vector<uint32_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    EXPECT_TRUE(GraphicsUtil::CreateQuadIndices(0).empty());
}

TEST(GraphicsUtilTest, WriteSpriteQuadPacksAttributesAndTexCoords) {
    auto sheet = Sheet::CreateSquare(1, 64);
    auto other = Sheet::CreateSquare(1, 64);
    SpriteFrame frame = FrameOn(sheet, IntRect(0, 0, 16, 8), 2);
    // Room for two quads; the first call starts at vertex 4, so it fills the second half exactly.
    std::vector<SpriteVertex> vertices(8);
    GraphicsUtil::WriteSpriteQuad(vertices, Float3Vector(1, 2, 0), frame, {3, 0}, 5, 4, Float3Vector(16, 8, 0),
                                  Float3Vector(0.5f, 0.5f, 0.5f), 0.25f, 0.0f);
    // The low 5 comes from the frame's channel 2, the 3 of the index pair lands at bit 6, and the
    // 5 passed before the start vertex lands at bit 16.
    EXPECT_EQ(vertices[4].Attributes, 5u | 3u * 64u | 5u * 65536u);
    // Vertex 6 is the third corner, bottom-right: (1 + 16, 2 + 8).
    EXPECT_EQ(vertices[6].X, 17.0f);
    EXPECT_EQ(vertices[6].Y, 10.0f);
    EXPECT_EQ(vertices[5].S, frame.Right());
    EXPECT_EQ(vertices[5].T, frame.Top());
    EXPECT_EQ(vertices[7].A, 0.25f);
    // Starting at vertex 5 would need vertices 5 to 8, and the last of these is past the end of
    // eight.
    EXPECT_THROW(GraphicsUtil::WriteSpriteQuad(vertices, Float3Vector::Zero, frame, {0, 0}, 0, 5, Float3Vector::One,
                                               Float3Vector::One, 1, 0),
                 IndexOutOfRangeError);

    // The second sprite lies on another sheet at (32, 0) with size 16 x 16 and is read from
    // channel 3.
    SpriteFrameWithSecondary both(frame, other, Int2Pair(32, 0), Int2Pair(16, 16), 3);
    GraphicsUtil::WriteSpriteQuad(vertices, Float3Vector::Zero, both, {1, 2}, 0, 0, Float3Vector::One,
                                  Float3Vector::One, 1, 0);
    // The first sprite's 5 stays. Channel 3 of the second adds 8 + 48 = 56, which is 7 * 8: the
    // same form, 2 * channel + 1, three bits higher. The indices 1 and 2 go to bits 6 and 9.
    EXPECT_EQ(vertices[0].Attributes, 5u | 8u | 3u * 16u | 1u * 64u | 2u * 512u);
    // The far corner of the second sprite is (48, 16) on a sheet of 64, taken without the small
    // inset that the first sprite's coordinates have.
    EXPECT_EQ(vertices[2].U, 48.0f / 64.0f);
    EXPECT_EQ(vertices[2].V, 16.0f / 64.0f);
    SpriteFrame full = FrameOn(sheet, IntRect(0, 0, 1, 1), SpriteFrame::FullColourChannel);
    GraphicsUtil::WriteSpriteQuad(vertices, Float3Vector::Zero, full, {0, 0}, 0, 0, Float3Vector::One,
                                  Float3Vector::One, 1, 0);
    EXPECT_EQ(vertices[0].Attributes, 2u);
    // The same vertices held a second sprite before, so its coordinates have to be written back to
    // zero for a plain frame, not left over.
    EXPECT_EQ(vertices[0].U, 0.0f);
}

TEST(GraphicsUtilTest, CopyIntoSpriteWritesOneChannelOrPremultipliedColour) {
    auto sheet = Sheet::CreateSquare(1, 4);
    SpriteFrame layer = FrameOn(sheet, IntRect(1, 1, 2, 1), 1);
    // A marker that is neither 10 nor 20, so that changed bytes can be counted afterwards.
    std::fill(sheet->Data().begin(), sheet->Data().end(), uint8_t{7});
    GraphicsUtil::CopyIntoSprite(layer, std::vector<uint8_t>{10, 20}, 0, false);
    std::span<uint8_t> data = sheet->Data();
    // Pixel (1, 1) on a sheet 4 wide: (1 + 1 * 4) * 4 = byte 20, to which the channel's own byte
    // offset is added.
    std::size_t p = (1 + 1 * 4) * 4;
    EXPECT_EQ(data[p + GraphicsUtil::channelByteOffsets[1]], 10);
    EXPECT_EQ(data[p + 4 + GraphicsUtil::channelByteOffsets[1]], 20);
    int changed = 0;
    for (uint8_t b : data) changed += b != 7;
    // Two pixels in one channel make two bytes; the other channels keep the marker, which lets
    // several frames share the same pixels.
    EXPECT_EQ(changed, 2);

    auto colour = Sheet::CreateSquare(4, 4);
    SpriteFrame full = FrameOn(colour, IntRect(2, 3, 1, 1), SpriteFrame::FullColourChannel);
    // The source is red, green, blue, alpha and not premultiplied. Alpha 0x80 halves the colour to
    // 0x80, 0x40, 0x20, which is then stored blue first.
    GraphicsUtil::CopyIntoSprite(full, std::vector<uint8_t>{0xFF, 0x80, 0x40, 0x80}, GraphicsUtil::RgbaFormat, false);
    std::size_t q = (2 + 3 * 4) * 4;
    EXPECT_EQ(colour->Data()[q + 0], 0x20); // blue
    EXPECT_EQ(colour->Data()[q + 1], 0x40); // green
    EXPECT_EQ(colour->Data()[q + 2], 0x80); // red
    EXPECT_EQ(colour->Data()[q + 3], 0x80); // alpha
    // Two bytes cannot supply the four of a single pixel.
    EXPECT_THROW(GraphicsUtil::CopyIntoSprite(full, std::vector<uint8_t>{1, 2}, GraphicsUtil::RgbaFormat, false),
                 IndexOutOfRangeError);
}

TEST(GraphicsUtilTest, RawCopiesAcceptTheSheetLayoutsAndRefuseOthers) {
    std::vector<uint8_t> destination(4 * 4 * 4);
    // Data that is already premultiplied keeps its bytes, so the colours stay as they are beside
    // alpha 0x80. The numbers after the destination are x, y, width, height and the width of the
    // sheet in pixels.
    GraphicsUtil::CopyRawIntoSheet(std::vector<uint8_t>{1, 2, 3, 0x80, 4, 5, 6, 255}, GraphicsUtil::BgraFormat, true,
                                   destination, 1, 1, 2, 1, 4);
    EXPECT_EQ(destination[(1 + 4) * 4], 1);
    EXPECT_EQ(destination[(2 + 4) * 4 + 2], 6);
    GraphicsUtil::CopyRawIntoSheet(std::vector<uint8_t>{10, 20, 30}, GraphicsUtil::BgrFormat, false, destination, 0, 0,
                                   1, 1, 4);
    EXPECT_EQ(destination[0], 10);
    EXPECT_EQ(destination[2], 30);
    // A layout without alpha is stored as opaque.
    EXPECT_EQ(destination[3], 255);
    // Four bytes are enough for one pixel, so the error here concerns the layout value and not the
    // length.
    EXPECT_THROW(GraphicsUtil::CopyRawIntoSheet(std::vector<uint8_t>(4), 0, false, destination, 0, 0, 1, 1, 4),
                 InvalidOperationError);
    EXPECT_THROW(GraphicsUtil::CopyRawIntoSheet(std::vector<uint8_t>(4), 5, false, destination, 0, 0, 1, 1, 4),
                 InvalidOperationError);

    auto sheet = Sheet::CreateSquare(4, 2);
    SpriteFrame frame = FrameOn(sheet, IntRect(0, 0, 1, 1), SpriteFrame::FullColourChannel);
    RawImage bgra(std::vector<uint8_t>{1, 2, 3, 4}, RawImageFormat::Bgra32, 1, 1);
    // CopyPixels refuses this 32-bit image but accepts the indexed one below, whose pixel 1 picks
    // 0x80FF0000 from the palette and is premultiplied to red 0x80.
    EXPECT_THROW(GraphicsUtil::CopyPixels(frame, bgra), InvalidOperationError);
    RawImage indexed(std::vector<uint8_t>{1}, RawImageFormat::Indexed8, 1, 1,
                     {ArgbColor(0xFF000000u), ArgbColor(0x80FF0000u)});
    GraphicsUtil::CopyPixels(frame, indexed);
    EXPECT_EQ(sheet->Data()[2], 0x80);
    EXPECT_EQ(sheet->Data()[3], 0x80);
}

// Every layout, every alpha and a spread of channel values, copied as whole
// rows into a sheet: each pixel is what premultiplying its colour alone
// gives; a row that runs past the source raises.
TEST(GraphicsUtilTest, RawRowsArePremultipliedAsEachPixelAlone) {
    struct Layout {
        int32_t Format;
        int32_t Bytes;
        std::array<int32_t, 4> Argb; // the source byte of alpha, red, green, blue (-1: opaque)
    };
    const Layout layouts[] = {{GraphicsUtil::BgraFormat, 4, {3, 2, 1, 0}},
                              {GraphicsUtil::BgrFormat, 3, {-1, 2, 1, 0}},
                              {GraphicsUtil::RgbaFormat, 4, {3, 0, 1, 2}},
                              {GraphicsUtil::RgbFormat, 3, {-1, 0, 1, 2}}};
    // Rows of 256 go to x 2 on a sheet 260 wide, which leaves two pixels free on either side, and
    // the extra sheet row stays free above them.
    constexpr int32_t Width = 256, Height = 3, SheetWidth = 260;
    for (const Layout& layout : layouts)
        for (const bool premultiplied : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "format " << layout.Format << (premultiplied ? " premultiplied" : ""));
            std::vector<uint8_t> source(static_cast<std::size_t>(Width * Height * layout.Bytes));
            // The i / 7 term matters: i * 37 alone repeats every 256 bytes, which would give a
            // four-byte pixel just 64 different alpha values.
            for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i * 37 + i / 7);
            std::vector<uint8_t> sheet(static_cast<std::size_t>(SheetWidth * (Height + 1) * 4), 0xEE);
            GraphicsUtil::CopyRawIntoSheet(source, layout.Format, premultiplied, sheet, 2, 1, Width, Height,
                                           SheetWidth);
            for (int32_t y = 0; y < Height; ++y)
                for (int32_t x = 0; x < Width; ++x) {
                    const uint8_t* from = source.data() + (y * Width + x) * layout.Bytes;
                    const auto channel = [&](int32_t i) {
                        return layout.Argb[i] < 0 ? 255u : uint32_t{from[layout.Argb[i]]};
                    };
                    uint32_t argb = channel(0) << 24 | channel(1) << 16 | channel(2) << 8 | channel(3);
                    // PremultiplyAlpha serves as the reference here; its own results are pinned by
                    // the first test.
                    if (!premultiplied) argb = GraphicsUtil::PremultiplyAlpha(argb);
                    const uint8_t* to = sheet.data() + ((y + 1) * SheetWidth + x + 2) * 4;
                    ASSERT_EQ(uint32_t{to[3]} << 24 | uint32_t{to[2]} << 16 | uint32_t{to[1]} << 8 | to[0], argb)
                        << "pixel " << x << ", " << y;
                }
            EXPECT_EQ(sheet[0], 0xEE) << "nothing outside the rows";
            // The pixel just right of the first copied row, at x 258, which a row written too long
            // would hit first.
            EXPECT_EQ(sheet[((1 * SheetWidth) + 2 + Width) * 4], 0xEE);

            // Two whole pixels and one byte, for a row of three: the source ends inside the third
            // pixel.
            std::vector<uint8_t> shortRow(source.begin(), source.begin() + 2 * layout.Bytes + 1);
            std::vector<uint8_t> target(16, 0);
            EXPECT_THROW(GraphicsUtil::CopyRawIntoSheet(shortRow, layout.Format, true, target, 0, 0, 3, 1, 4),
                         IndexOutOfRangeError);
            // Sheet pixels are copied a row at a time; the other layouts a
            // pixel at a time up to the end of the source.
            const bool sheetLayout = layout.Format == GraphicsUtil::BgraFormat;
            // Byte 7 is the alpha of the second pixel, which lies fully inside the short source.
            EXPECT_EQ(target[4 + 3], sheetLayout          ? 0
                                     : layout.Argb[0] < 0 ? 255
                                                          : source[layout.Bytes + layout.Argb[0]])
                << "what is copied before the end";
        }
}

TEST(FlagBitsTest, FlagsToggleAsAWhole) {
    EXPECT_EQ(IntFlagBits::WithFlags(0b0101, 0b0100, true), 0b0101);
    EXPECT_EQ(IntFlagBits::WithFlags(0b0101, 0b0100, false), 0b0001);
    EXPECT_EQ(IntFlagBits::WithFlags(0b0001, 0b0110, true), 0b0111);
    // If the flags are not all set yet, the whole mask is flipped, including a bit that was
    // already on: 0011 xor 0110 gives 0101. Flags that are already set as a whole stay as they
    // are, as in the first check.
    EXPECT_EQ(IntFlagBits::WithFlags(0b0011, 0b0110, true), 0b0101);
    EXPECT_TRUE(IntFlagBits::HasFlags(0b0111, 0b0101));
}

TEST(SpriteFrameTest, TexCoordsAreInsetAndOrdered) {
    auto sheet = Sheet::CreateSquare(4, 256);
    SpriteFrame frame = FrameOn(sheet, IntRect(0, 0, 16, 16), 4);
    // The edges move inwards by 1/128 of a pixel (0.0078125), so a 16 pixel frame runs from
    // 0.0078125 to 15.9921875, divided by the sheet size.
    EXPECT_EQ(frame.Left(), 0.0078125f / 256);
    EXPECT_EQ(frame.Top(), 0.0078125f / 256);
    EXPECT_EQ(frame.Right(), 15.9921875f / 256);
    EXPECT_EQ(frame.Bottom(), 15.9921875f / 256);

    auto target = Sheet::CreateSquare(4, 64);
    // Bounds that start at 64 with height -64 cover the rows 0 to 64. Top remains the smaller
    // coordinate, while Size keeps the negative height.
    SpriteFrame flipped = FrameOn(target, IntRect(0, 64, 64, -64), 4);
    EXPECT_EQ(flipped.Top(), 0.0078125f / 64);
    EXPECT_EQ(flipped.Bottom(), 63.9921875f / 64);
    EXPECT_EQ(flipped.Size(), Float3Vector(64, -64, 0));

    SpriteFrame scaled = SpriteFrame::CreateDefaultOffset(sheet, Int2Pair::Zero, Int2Pair(10, 20), 4, 2.0f);
    EXPECT_EQ(scaled.Size(), Float3Vector(20, 40, 0));
    SpriteFrame ramp(sheet, Int2Pair::Zero, Int2Pair(10, 20), Float3Vector(1, 2, 3), 0, 1, 0.5f, 1.0f);
    // The depth of 10 is half the height of 20, from the 0.5f argument; frames made by
    // CreateDefaultOffset have a depth of 0.
    EXPECT_EQ(ramp.Size(), Float3Vector(10, 20, 10));
    EXPECT_EQ(ramp.Offset(), Float3Vector(1, 2, 3));
    EXPECT_THROW(FrameOn(nullptr, IntRect(0, 0, 1, 1), 4), NullReferenceError);
}

} // namespace GraphicsUtilTests
} // namespace Veltor
