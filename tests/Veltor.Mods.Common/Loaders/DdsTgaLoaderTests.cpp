#include "Veltor.Mods.Common/Loaders/DdsSpriteLoader.h"
#include "Veltor.Mods.Common/Loaders/TgaFrame.h"
#include "Veltor.Mods.Common/Loaders/TgaSpriteLoader.h"

#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace DdsTgaLoaderTests {

using Bytes = std::vector<uint8_t>;

void Put32(Bytes& out, uint32_t value) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(value >> (8 * k)));
}
void Put16(Bytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// A DDS file of the given size: either a four-character code or an RGB
// pixel format of bitCount with masks (red, green, blue, alpha), then body.
Bytes Dds(uint32_t width, uint32_t height, const char* fourCc, uint32_t bitCount, std::array<uint32_t, 4> masks,
          bool alpha, const Bytes& body) {
    Bytes out{'D', 'D', 'S', ' '};
    Put32(out, 124);
    Put32(out, 0x1007); // caps, height, width, pixel format
    Put32(out, height);
    Put32(out, width);
    for (int k = 0; k < 3 + 11; ++k) Put32(out, 0); // pitch, depth, mips, reserved
    Put32(out, 32);
    if (fourCc != nullptr) {
        Put32(out, 0x4);
        Put32(out, static_cast<uint32_t>(fourCc[0] | fourCc[1] << 8 | fourCc[2] << 16 | fourCc[3] << 24));
        for (int k = 0; k < 5; ++k) Put32(out, 0);
    } else {
        Put32(out, 0x40 | (alpha ? 0x1 : 0));
        Put32(out, 0);
        Put32(out, bitCount);
        for (uint32_t mask : masks) Put32(out, mask);
    }
    for (int k = 0; k < 5; ++k) Put32(out, 0);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// An uncompressed true-colour TGA of depth 24 or 32 with the pixels given
// in file order (bottom row first unless topDown).
Bytes Tga(uint16_t width, uint16_t height, uint8_t depth, const Bytes& pixels, bool topDown = false,
          uint8_t mapType = 0, uint8_t imageType = 2) {
    Bytes out{0, mapType, imageType, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(out, width);
    Put16(out, height);
    out.push_back(depth);
    out.push_back(static_cast<uint8_t>((depth == 32 ? 8 : 0) | (topDown ? 0x20 : 0)));
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

template <class Loader>
bool Parse(Loader& loader, MemoryStream& stream, FrameLoader::Frames& frames) {
    std::unique_ptr<TypeIndexedSet> metadata;
    const bool accepted = loader.TryParseSprite(stream, "image", frames, metadata);
    EXPECT_EQ(metadata, nullptr);
    return accepted;
}

std::vector<uint8_t> Pixels(const ImageFrame& frame) { return {frame.Data().begin(), frame.Data().end()}; }

TEST(DdsSpriteLoaderTest, DecodesUncompressedColourByItsMasks) {
    // 2 x 1, 32-bit A8R8G8B8: stored B, G, R, A little-endian.
    const Bytes argb =
        Dds(2, 1, nullptr, 32, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, true, {1, 2, 3, 4, 5, 6, 7, 8});
    // 1 x 1, 24-bit with red in the low byte.
    const Bytes bgr = Dds(1, 1, nullptr, 24, {0x0000FF, 0x00FF00, 0xFF0000, 0}, false, {9, 8, 7});
    // 1 x 1, 16-bit is not expanded.
    const Bytes rgb565 = Dds(1, 1, nullptr, 16, {0xF800, 0x07E0, 0x001F, 0}, false, {0, 0});

    DdsSpriteLoader loader;
    FrameLoader::Frames frames;
    MemoryStream a(argb, false);
    ASSERT_TRUE(Parse(loader, a, frames));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->PixelType(), 1);
    EXPECT_EQ(frames[0]->Size(), Int2Pair(2, 1));
    EXPECT_EQ(frames[0]->FrameSize(), Int2Pair(2, 1));
    EXPECT_EQ(frames[0]->Offset(), Float2Vector());
    EXPECT_EQ(Pixels(*frames[0]), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));

    MemoryStream b(bgr, false);
    ASSERT_TRUE(Parse(loader, b, frames));
    EXPECT_EQ(frames[0]->PixelType(), 2);
    EXPECT_EQ(Pixels(*frames[0]), (Bytes{7, 8, 9}));

    MemoryStream c(rgb565, false);
    try {
        Parse(loader, c, frames);
        FAIL() << "a 16-bit DDS was accepted";
    } catch (const InvalidDataError& e) {
        EXPECT_NE(std::string(e.what()).find("16-bit"), std::string::npos) << e.what();
    }
}

TEST(DdsSpriteLoaderTest, ExpandsBlockFormatsAndNamesTheOnesItDoesNot) {
    // One DXT1 block: colour 0 white, colour 1 black, every pixel index 0
    // but the last (index 1).
    const Bytes dxt1 = Dds(4, 4, "DXT1", 0, {}, false, {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40});
    // DXT5: alpha 0 and 255 with the first pixel's index 1 (255), then the same colours.
    const Bytes dxt5 =
        Dds(2, 2, "DXT5", 0, {}, false, {0x00, 0xFF, 0x01, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0x00, 0x00, 0, 0, 0, 0});
    const Bytes bc7 = Dds(4, 4, "DX10", 0, {}, false, Bytes(16 + 20, 0));

    DdsSpriteLoader loader;
    FrameLoader::Frames frames;
    MemoryStream a(dxt1, false);
    ASSERT_TRUE(Parse(loader, a, frames));
    EXPECT_EQ(frames[0]->PixelType(), 1);
    const Bytes one = Pixels(*frames[0]);
    ASSERT_EQ(one.size(), 64u);
    EXPECT_EQ(Bytes(one.begin(), one.begin() + 4), (Bytes{255, 255, 255, 255}));
    EXPECT_EQ(Bytes(one.end() - 4, one.end()), (Bytes{0, 0, 0, 255}));

    MemoryStream b(dxt5, false);
    ASSERT_TRUE(Parse(loader, b, frames));
    const Bytes five = Pixels(*frames[0]);
    ASSERT_EQ(five.size(), 16u); // 2 x 2 cut from the 4 x 4 block
    EXPECT_EQ(five[3], 255);
    EXPECT_EQ(five[7], 0);

    MemoryStream c(bc7, false);
    try {
        Parse(loader, c, frames);
        FAIL() << "a DX10 file was accepted";
    } catch (const InvalidDataError& e) {
        EXPECT_NE(std::string(e.what()).find("DX10"), std::string::npos) << e.what();
    }
}

TEST(DdsSpriteLoaderTest, TheProbeLooksAtThePositionAndPutsItBack) {
    Bytes file{0xAB, 0xCD};
    const Bytes dds = Dds(1, 1, nullptr, 24, {0xFF0000, 0xFF00, 0xFF, 0}, false, {1, 2, 3});
    file.insert(file.end(), dds.begin(), dds.end());
    MemoryStream inside(file, false);
    EXPECT_FALSE(DdsSpriteLoader::IsDds(inside)); // at 0: not the magic
    inside.SetPosition(2);
    EXPECT_TRUE(DdsSpriteLoader::IsDds(inside));
    EXPECT_EQ(inside.Position(), 2);

    // Shorter than the magic: refused, position kept.
    MemoryStream shortStream(Bytes{'D', 'D', 'S'}, false);
    shortStream.SetPosition(1);
    DdsSpriteLoader loader;
    FrameLoader::Frames frames;
    EXPECT_FALSE(Parse(loader, shortStream, frames));
    EXPECT_EQ(shortStream.Position(), 1);
    EXPECT_TRUE(frames.empty());

    // Truncated pixels: the stream's error.
    MemoryStream truncated(Bytes(dds.begin(), dds.end() - 1), false);
    EXPECT_THROW(Parse(loader, truncated, frames), EndOfStreamError);
}

TEST(TgaSpriteLoaderTest, DecodesTrueColourTopDownInSheetOrder) {
    // 2 x 2, 24-bit, bottom-up file: the bottom row comes first. Pixels
    // are stored B, G, R in the file and come out the same way.
    const Bytes bottomUp = Tga(2, 2, 24, {1, 2, 3, 4, 5, 6, /* top row: */ 7, 8, 9, 10, 11, 12});
    const Bytes topDown = Tga(1, 1, 32, {1, 2, 3, 4}, true);

    TgaSpriteLoader loader;
    FrameLoader::Frames frames;
    MemoryStream a(bottomUp, false);
    ASSERT_TRUE(Parse(loader, a, frames));
    EXPECT_EQ(frames[0]->PixelType(), 2);
    EXPECT_EQ(frames[0]->Size(), Int2Pair(2, 2));
    EXPECT_EQ(frames[0]->FrameSize(), Int2Pair(2, 2));
    EXPECT_EQ(frames[0]->Offset(), Float2Vector());
    EXPECT_EQ(Pixels(*frames[0]), (Bytes{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}));

    MemoryStream b(topDown, false);
    ASSERT_TRUE(Parse(loader, b, frames));
    EXPECT_EQ(frames[0]->PixelType(), 1);
    EXPECT_EQ(Pixels(*frames[0]), (Bytes{1, 2, 3, 4}));
}

TEST(TgaSpriteLoaderTest, EveryPixelOriginComesOutTopDownAndLeftToRight) {
    // One 2 x 2 picture, 24-bit, stored from each of the four corners the
    // descriptor's bits 4 (right to left) and 5 (top down) can name. Shown
    // as it should look: A B on top, C D below.
    const Bytes a{1, 1, 1}, b{2, 2, 2}, c{3, 3, 3}, d{4, 4, 4};
    auto join = [](std::initializer_list<Bytes> pixels) {
        Bytes out;
        for (const Bytes& p : pixels) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    struct Case {
        const char* origin;
        bool rightToLeft;
        bool topDown;
        Bytes stored;
    };
    const Case cases[] = {
        {"bottom left", false, false, join({c, d, a, b})},
        {"bottom right", true, false, join({d, c, b, a})},
        {"top left", false, true, join({a, b, c, d})},
        {"top right", true, true, join({b, a, d, c})},
    };
    TgaSpriteLoader loader;
    for (const Case& test : cases) {
        Bytes file = Tga(2, 2, 24, test.stored, test.topDown);
        if (test.rightToLeft) file[17] |= 0x10;
        MemoryStream stream(file, false);
        FrameLoader::Frames frames;
        ASSERT_TRUE(Parse(loader, stream, frames)) << test.origin;
        EXPECT_EQ(Pixels(*frames[0]), join({a, b, c, d})) << test.origin;
    }
    // An odd width keeps its middle column where it is.
    Bytes wide = Tga(3, 1, 32, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}, true);
    wide[17] |= 0x10;
    MemoryStream stream(wide, false);
    FrameLoader::Frames frames;
    ASSERT_TRUE(Parse(loader, stream, frames));
    EXPECT_EQ(Pixels(*frames[0]), (Bytes{3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1}));
}

TEST(TgaSpriteLoaderTest, RefusesColourMapsAndRunLengthFilesAndOtherDepths) {
    TgaSpriteLoader loader;
    FrameLoader::Frames frames;
    MemoryStream mapped(Tga(1, 1, 24, {1, 2, 3}, false, 1), false);
    EXPECT_FALSE(Parse(loader, mapped, frames));
    MemoryStream runLength(Tga(1, 1, 24, {0x80, 1, 2, 3}, false, 0, 10), false);
    runLength.SetPosition(0);
    EXPECT_FALSE(Parse(loader, runLength, frames));
    EXPECT_EQ(runLength.Position(), 0);
    MemoryStream tooShort(Bytes{0, 0, 2}, false);
    EXPECT_FALSE(Parse(loader, tooShort, frames));
    EXPECT_EQ(tooShort.Position(), 0);

    MemoryStream sixteen(Tga(1, 1, 16, {1, 2}), false);
    EXPECT_THROW(Parse(loader, sixteen, frames), InvalidDataError);
    MemoryStream truncated(Tga(2, 2, 24, {1, 2, 3}), false);
    EXPECT_THROW(Parse(loader, truncated, frames), EndOfStreamError);
}

TEST(TgaFrameTest, APlacedImageIsOffsetByItsCentreAgainstTheCanvas) {
    // A 4 x 2 image at (6, 1) in a 20 x 10 canvas: (4 + 12 - 20) / 2, (2 + 2 - 10) / 2.
    MemoryStream stream(Tga(4, 2, 24, Bytes(24, 0)), false);
    const TgaFrame frame(stream, {20, 10}, {6, 1}, {4, 2});
    EXPECT_EQ(frame.FrameSize(), Int2Pair(20, 10));
    EXPECT_EQ(frame.Size(), Int2Pair(4, 2));
    EXPECT_EQ(frame.Offset(), Float2Vector(-2.0f, -3.0f));
    EXPECT_EQ(TgaFrame::PlacedOffset({20, 10}, {7, 1}, {5, 3}), Float2Vector(-0.5f, -2.5f));
}

} // namespace DdsTgaLoaderTests
} // namespace Veltor::Common
