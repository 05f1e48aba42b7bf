/*
 * Packs frames into small sheets and checks where each one lands, then follows sheet memory
 * through upload, release and download. The builder moves a cursor along rows; when a sheet is
 * full it goes on to the next channel of an indexed sheet (kind 1) or to a new sheet for full
 * colour (kind 4). The upload tests need MakeRenderer first, and read the recorded texture to see
 * what was sent and how often.
 */
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "Veltor.Game/Graphics/RendererFixture.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace SheetBuilderTests {

TEST(SheetBuilderTest, PacksShelvesWithMargins) {
    auto builder = SheetBuilder::CreateWithSize(4, 16, 1);
    // A frame sits one margin past the cursor, so the first lands at (1, 1) and leaves the cursor
    // at X 6; the second then starts at 7.
    EXPECT_EQ(builder->Allocate(Int2Pair(5, 4), 1).Bounds(), IntRect(1, 1, 5, 4));
    EXPECT_EQ(builder->Allocate(Int2Pair(5, 6), 1).Bounds(), IntRect(7, 1, 5, 6));
    SpriteFrame third = builder->Allocate(Int2Pair(5, 2), 1);
    // The cursor is at X 12, and 12 + 1 + 5 is more than 16, so a new row starts. It lies below
    // the tallest frame of the old one: 1 + 6 rows of pixels, plus a margin, gives Y 8.
    EXPECT_EQ(third.Bounds(), IntRect(1, 8, 5, 2));
    EXPECT_EQ(builder->Cursor().X, 6);
    EXPECT_EQ(third.Channel(), 4);
    EXPECT_EQ(builder->Sheets().size(), 1u);
    // A frame needs its width plus one margin; 16 + 1 can't fit even an empty sheet of 16, so this
    // is an error and not a new sheet.
    EXPECT_THROW(builder->Allocate(Int2Pair(16, 1), 1), ArgumentError);
}

TEST(SheetBuilderTest, IndexedSheetsFillTheirChannelsBeforeANewSheet) {
    auto builder = SheetBuilder::CreateWithSize(1, 8, 1);
    EXPECT_EQ(builder->Channel(), 0);
    // With the margin, 7 + 1 fills the whole side of 8, so each allocation uses up one channel.
    builder->Allocate(Int2Pair(7, 7), 1);
    for (uint8_t channel = 1; channel <= 3; ++channel) {
        SpriteFrame frame = builder->Allocate(Int2Pair(7, 7), 1);
        EXPECT_EQ(frame.Bounds().Location(), Int2Pair(1, 1));
        EXPECT_EQ(frame.Channel(), channel);
        EXPECT_EQ(frame.GetSheet(), builder->Sheets().front());
    }
    SpriteFrame fifth = builder->Allocate(Int2Pair(7, 7), 1);
    EXPECT_EQ(fifth.Channel(), 0);
    EXPECT_EQ(builder->Sheets().size(), 2u);
    EXPECT_EQ(fifth.GetSheet(), builder->Current());
}

TEST(SheetBuilderTest, FullColourOverflowStartsANewSheetInChannel4) {
    auto builder = SheetBuilder::CreateWithSize(4, 8, 1);
    builder->Allocate(Int2Pair(7, 7), 1);
    SpriteFrame second = builder->Allocate(Int2Pair(7, 7), 1);
    EXPECT_EQ(second.Channel(), 4);
    EXPECT_EQ(builder->Sheets().size(), 2u);
    EXPECT_EQ(second.Bounds().Location(), Int2Pair(1, 1));
}

TEST(SheetBuilderTest, EmptyPixelsReserveNothing) {
    auto builder = SheetBuilder::CreateWithSize(4, 16, 1);
    builder->Allocate(Int2Pair(3, 3), 1);
    // One zero side is enough to make the frame empty. It keeps its offset and channel but takes
    // no room, not even a margin, so the cursor stays where the 3x3 frame left it.
    SpriteFrame empty = builder->AddPixels({}, 3, Int2Pair(0, 7), Float3Vector(1, 2, 0), false, 0.5f);
    EXPECT_EQ(empty.Bounds(), IntRect::Empty);
    EXPECT_EQ(empty.Offset(), Float3Vector(1, 2, 0));
    EXPECT_EQ(empty.Channel(), 4);
    EXPECT_EQ(builder->Cursor(), Int2Pair(4, 0));
    SpriteFrame pixels = builder->AddPixels(std::vector<uint8_t>(4 * 2, 255), 3, Int2Pair(2, 1), false);
    EXPECT_EQ(pixels.Bounds(), IntRect(5, 1, 2, 1));
    EXPECT_TRUE(builder->Current()->IsDirty());
}

TEST(SheetBuilderTest, ChannelAndKindRules) {
    auto indexed = SheetBuilder::CreateWithSize(1, 8, 1);
    auto full = SheetBuilder::CreateWithSize(4, 8, 1);
    EXPECT_EQ(indexed->NextChannel(0), std::optional<uint8_t>(1));
    EXPECT_EQ(indexed->NextChannel(3), std::nullopt);
    // Full-colour pixels use all four bytes, so there is no further channel to move to.
    EXPECT_EQ(full->NextChannel(0), std::nullopt);
    EXPECT_EQ(SheetBuilder::KindForFrameType(0), 1);
    EXPECT_EQ(SheetBuilder::KindForFrameType(4), 4);
    try {
        SheetBuilder::KindForFrameType(5);
        FAIL();
    } catch (const ArgumentError& e) {
        // The message has to name the refused type.
        EXPECT_NE(std::string(e.what()).find('5'), std::string::npos);
    }
}

TEST(SheetBuilderTest, AddImageCopiesPremultipliedPixels) {
    auto builder = SheetBuilder::CreateWithSize(4, 8, 1);
    // Half-transparent red, then opaque green, given in RGBA order.
    RawImage image(std::vector<uint8_t>{255, 0, 0, 128, 0, 255, 0, 255}, RawImageFormat::Rgba32, 2, 1);
    SpriteFrame frame = builder->AddImage(image, 0.5f);
    EXPECT_EQ(frame.Size(), Float3Vector(1, 0.5f, 0));
    std::span<uint8_t> data = frame.GetSheet()->Data();
    // Byte offset of pixel (1, 1) on a sheet 8 wide: 9 * 4 = 36. Sheet bytes run blue, green, red,
    // alpha, so red is at p + 2, and 255 scaled by alpha 128 gives 128. The green of the second
    // pixel is at p + 5.
    std::size_t p = (1 + 1 * 8) * 4;
    EXPECT_EQ(data[p + 2], 128);
    EXPECT_EQ(data[p + 3], 128);
    EXPECT_EQ(data[p + 5], 255);
}

TEST(SheetTest, ImagesRefuseTheWrongKind) {
    Sheet indexed(1, Int2Pair(2, 2));
    Sheet full(4, Int2Pair(2, 2));
    EXPECT_THROW(indexed.AsImage(), InvalidOperationError);
    uint32_t colours[] = {0xFF000000u, 0xFF00FF00u};
    FixedPalette palette{std::span<const uint32_t>(colours)};
    EXPECT_THROW(full.AsIndexedImage(0, palette), InvalidOperationError);
    indexed.Data()[4 + 2] = 1; // pixel 1, channel 0
    RawImage image = indexed.AsIndexedImage(0, palette);
    EXPECT_EQ(image.Data()[1], 1);
    EXPECT_EQ(image.Palette()[1], ArgbColor(0xFF00FF00u));
    EXPECT_EQ(full.AsImage().Width(), 2);
}

class SheetUploadTest : public Testing::RendererTest {};

TEST_F(SheetUploadTest, ReleasedSheetsUploadOnceAndDownloadWhenRead) {
    MakeRenderer();
    Sheet sheet(4, Int2Pair(2, 2));
    sheet.Data()[0] = 9;
    sheet.MarkDirty();
    sheet.ReleaseBuffer();
    EXPECT_TRUE(sheet.HasTexture());
    EXPECT_FALSE(sheet.HasBuffer());
    // Without a buffer there are no local pixels that could be marked as changed.
    EXPECT_THROW(sheet.MarkDirty(), InvalidOperationError);
    auto* texture = static_cast<Testing::RecordingTexture*>(sheet.CommitData().get());
    EXPECT_EQ(texture->uploads, 1);
    // Reading the data brings the pixels back from the texture and ends the release-after-upload
    // mode, so the next commit uploads again but keeps the buffer.
    EXPECT_EQ(sheet.Data()[0], 9);
    EXPECT_FALSE(sheet.ReleasesAfterUpload());
    sheet.MarkDirty();
    sheet.CommitData();
    EXPECT_TRUE(sheet.HasBuffer());
    EXPECT_EQ(texture->uploads, 2);
}

TEST_F(SheetUploadTest, AFullSheetHandsItsZeroedBufferToTheNext) {
    MakeRenderer();
    auto builder = SheetBuilder::CreateWithSize(4, 8, 1);
    builder->AddPixels(std::vector<uint8_t>(7 * 7 * 4, 255), 3, Int2Pair(7, 7), false);
    builder->AddPixels(std::vector<uint8_t>(4, 255), 3, Int2Pair(1, 1), false);
    const auto& sheets = builder->Sheets();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_FALSE(sheets[0]->HasBuffer());
    EXPECT_TRUE(sheets[0]->HasTexture());
    auto* first = static_cast<Testing::RecordingTexture*>(sheets[0]->CommitData().get());
    EXPECT_EQ(first->bytes[(1 + 8) * 4], 255);
    std::span<uint8_t> next = sheets[1]->Data();
    EXPECT_EQ(next[(1 + 8) * 4 + 3], 255);
    // The first sheet held 255 at pixel (3, 3). A zero here shows that the buffer was cleared
    // before it was passed on; otherwise old pixels would show through around the new frames.
    EXPECT_EQ(next[(3 + 3 * 8) * 4], 0);
    Sheet other(4, Int2Pair(4, 4));
    // A buffer of 8x8 pixels doesn't match a 4x4 sheet, though the kinds agree.
    EXPECT_THROW(sheets[1]->HandOverBuffer(other), ArgumentError);
}

TEST_F(SheetUploadTest, ASheetFromAnImageStreamIsUploadedAndReleased) {
    MakeRenderer();
    RawImage image(std::vector<uint8_t>{10, 20, 30}, RawImageFormat::Rgb24, 1, 1);
    MemoryStream stream(image.EncodePng(), false);
    Sheet sheet(4, stream);
    EXPECT_EQ(sheet.Size(), Int2Pair(1, 1));
    EXPECT_FALSE(sheet.HasBuffer());
    auto* texture = static_cast<Testing::RecordingTexture*>(sheet.CommitData().get());
    // The RGB pixel is stored with blue first and gains an opaque alpha.
    EXPECT_EQ(texture->bytes, (std::vector<uint8_t>{30, 20, 10, 255}));
}

} // namespace SheetBuilderTests
} // namespace Veltor
