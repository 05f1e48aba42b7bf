#include "Veltor.Mods.Common/Loaders/PngSheetLoader.h"

#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/Loaders/EmbeddedTextMetadata.h"
#include "Veltor.Mods.Common/Loaders/ImageFrameTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace PngSheetLoaderTests {

// A width x height sheet whose pixel at (x, y) carries x in its first byte
// and y in its second, with the text entries.
std::vector<uint8_t> Sheet(int32_t width, int32_t height, RawImage::TextMetadata text,
                           RawImageFormat format = RawImageFormat::Rgba32) {
    const int32_t bpp = RawImageBytesPerPixel(format);
    std::vector<uint8_t> data(static_cast<std::size_t>(width * height * bpp), 0xFF);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = data.data() + (y * width + x) * bpp;
            p[0] = static_cast<uint8_t>(x);
            if (bpp > 1) p[1] = static_cast<uint8_t>(y);
        }
    std::vector<ArgbColor> palette;
    if (format == RawImageFormat::Indexed8)
        for (int i = 0; i < 256; ++i) palette.push_back(ArgbColor::FromArgb(0xFF000000u | static_cast<uint32_t>(i)));
    return RawImage(std::move(data), format, width, height, std::move(palette), std::move(text)).EncodePng();
}

struct Loaded {
    bool Accepted = false;
    FrameLoader::Frames Frames;
    std::unique_ptr<TypeIndexedSet> Metadata;
};

Loaded Load(const std::vector<uint8_t>& file) {
    MemoryStream stream(file, false);
    Loaded loaded;
    PngSheetLoader loader;
    loaded.Accepted = loader.TryParseSprite(stream, "sheet.png", loaded.Frames, loaded.Metadata);
    return loaded;
}

// The (x, y) the frame's first pixel came from.
Int2Pair Origin(const ImageFrame& frame) { return {frame.Data()[0], frame.Data()[1]}; }

TEST(PngSheetLoaderTest, CutsFramesByGridOrByTheirOwnEntries) {
    // No entries: the whole image.
    Loaded whole = Load(Sheet(8, 4, {}));
    ASSERT_TRUE(whole.Accepted);
    ASSERT_EQ(whole.Frames.size(), 1u);
    EXPECT_EQ(whole.Frames[0]->Size(), Int2Pair(8, 4));
    EXPECT_EQ(whole.Frames[0]->Offset(), Float2Vector());
    EXPECT_EQ(whole.Frames[0]->PixelType(), static_cast<int32_t>(RawImageFormat::Rgba32));

    // Three 32 x 32 frames in 64 x 64: two per row.
    RawImage::TextMetadata grid;
    grid.Add("FrameSize", "32,32");
    grid.Add("FrameAmount", "3");
    grid.Add("Offset", "1.5,-2");
    Loaded three = Load(Sheet(64, 64, grid));
    ASSERT_EQ(three.Frames.size(), 3u);
    EXPECT_EQ(Origin(*three.Frames[0]), Int2Pair(0, 0));
    EXPECT_EQ(Origin(*three.Frames[1]), Int2Pair(32, 0));
    EXPECT_EQ(Origin(*three.Frames[2]), Int2Pair(0, 32));
    EXPECT_EQ(three.Frames[2]->Offset(), Float2Vector(1.5f, -2.0f));
    // Row j of frame 1 starts at (32, j).
    EXPECT_EQ(three.Frames[1]->Data()[4 * 32 * 5 + 1], 5);

    // Entries 0, 1 and 3: the gap at 2 ends the list.
    RawImage::TextMetadata keys;
    keys.Add("Frame[0]", "0,0,4,2;0,0");
    keys.Add("Frame[1]", "4,2,4,2;3,4");
    keys.Add("Frame[3]", "0,0,1,1;0,0");
    Loaded listed = Load(Sheet(8, 4, keys));
    ASSERT_EQ(listed.Frames.size(), 2u);
    EXPECT_EQ(Origin(*listed.Frames[1]), Int2Pair(4, 2));
    EXPECT_EQ(listed.Frames[1]->Offset(), Float2Vector(3, 4));
    const auto* text = listed.Metadata->Get<EmbeddedTextMetadata>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text.Count(), 3u);

    // A key that only starts like a frame entry: entries are used, and there are none.
    RawImage::TextMetadata stray;
    stray.Add("Frame[x]", "1");
    EXPECT_TRUE(Load(Sheet(8, 4, stray)).Frames.empty());
}

TEST(PngSheetLoaderTest, FramesKeepTheSheetsPixelSizeAndAnIndexedSheetItsPalette) {
    Loaded rgb = Load(Sheet(4, 2, {}, RawImageFormat::Rgb24));
    EXPECT_EQ(rgb.Frames[0]->Data().size(), 4u * 2u * 3u);
    EXPECT_EQ(rgb.Metadata->Get<ImageFrameTable>(), nullptr);

    Loaded indexed = Load(Sheet(4, 2, {}, RawImageFormat::Indexed8));
    EXPECT_EQ(indexed.Frames[0]->Data().size(), 4u * 2u);
    const auto* table = indexed.Metadata->Get<ImageFrameTable>();
    ASSERT_NE(table, nullptr);
    const ImageFrameTable::Palette* palette = nullptr;
    ASSERT_TRUE(table->TryGetOrDefault(7, palette));
    EXPECT_EQ(palette->at(3), 0xFF000003u);
}

TEST(PngSheetLoaderTest, RefusesOtherFilesAndSheetsThatDoNotFit) {
    const std::vector<uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
    Loaded other = Load(notPng);
    EXPECT_FALSE(other.Accepted);
    EXPECT_TRUE(other.Frames.empty());

    RawImage::TextMetadata outside;
    outside.Add("Frame[0]", "6,0,4,4;0,0");
    EXPECT_THROW(Load(Sheet(8, 4, outside)), InvalidDataError);
    RawImage::TextMetadata noOffset;
    noOffset.Add("Frame[0]", "0,0,4,4");
    EXPECT_THROW(Load(Sheet(8, 4, noOffset)), IndexOutOfRangeError);
    RawImage::TextMetadata tooMany;
    tooMany.Add("FrameSize", "4,4");
    tooMany.Add("FrameAmount", "5");
    EXPECT_THROW(Load(Sheet(8, 4, tooMany)), InvalidDataError);
    RawImage::TextMetadata none;
    none.Add("FrameAmount", "0");
    EXPECT_THROW(Load(Sheet(8, 4, none)), DivideByZeroError);
}

TEST(PngSheetLoaderTest, NegativeSizesAndWrappingCountsAreFormatErrors) {
    auto loading = [](const char* key, const char* value, const char* key2 = nullptr, const char* value2 = nullptr) {
        RawImage::TextMetadata text;
        text.Add(key, value);
        if (key2 != nullptr) text.Add(key2, value2);
        return Sheet(8, 4, text);
    };
    // A negative width, and one whose right edge would wrap to inside.
    EXPECT_THROW(Load(loading("Frame[0]", "4,0,-2,4;0,0")), InvalidDataError);
    EXPECT_THROW(Load(loading("Frame[0]", "4,0,2147483647,4;0,0")), InvalidDataError);
    EXPECT_THROW(Load(loading("FrameSize", "4,4", "FrameAmount", "-3")), InvalidDataError);
    EXPECT_THROW(Load(loading("FrameSize", "-4,4")), InvalidDataError);
    // 4 x 2^30 wraps to 0 in 32 bits, which would seem to fit.
    EXPECT_THROW(Load(loading("FrameSize", "4,4", "FrameAmount", "1073741824")), InvalidDataError);
    // Frames wider than the image do not fit (rather than dividing by zero).
    EXPECT_THROW(Load(loading("FrameSize", "16,4", "FrameAmount", "1")), InvalidDataError);
}

} // namespace PngSheetLoaderTests
} // namespace Veltor::Common
