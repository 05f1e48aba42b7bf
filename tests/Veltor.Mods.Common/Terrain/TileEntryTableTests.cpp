#include "Veltor.Mods.Common/Terrain/TileEntryTable.h"

#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrameWithSecondary.h"
#include "Veltor.Game/Support/Errors.h"

#include "TerrainFixtures.h"
#include "TestSupport/ErrorMessage.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>

namespace Veltor::Common {
namespace TileEntryTableTests {

using Veltor::Testing::FrameStore;
using Veltor::Testing::MessageOf;
using Veltor::Testing::ReadTileSet;
using Veltor::Testing::TileSetText;

// A 2 x 2 template that leaves tile 3 out, drawn from a 4-frame image, and a
// pick-any template of three tiles in two variants whose frames are 2, 0, 1.
constexpr const char* Templates =
    "\tT20:\n\t\tTemplateId: 20\n\t\tTemplateSize: 2,2\n\t\tImages: cliff.png\n"
    "\t\tTileEntries:\n\t\t\t0: Plain\n\t\t\t1: Water\n\t\t\t\tDepthOffset: 2.5\n\t\t\t\tDepthRamp: 0.5\n"
    "\t\t\t2: Plain\n"
    "\tT7:\n\t\tTemplateId: 7\n\t\tPickAnyTile: True\n\t\tImages: sand1.png, sand2.png\n\t\tFrames: 2, 0, 1\n"
    "\t\tTileEntries:\n\t\t\t0: Plain\n\t\t\t1: Plain\n\t\t\t2: Plain\n";

class TileEntryTableTest : public ::testing::Test {
protected:
    TileEntryTableTest() {
        // Frame i of an image is i + 1 pixels wide, so the size tells the frame.
        for (const char* name : {"cliff.png", "sand1.png", "sand2.png"}) {
            Common::TileEntryTable::Frames frames;
            for (int32_t i = 0; i < 4; ++i)
                frames.push_back(std::make_shared<Veltor::Testing::SolidFrame>(
                    Int2Pair(i + 1, name[1] == 'a' && name[4] == '2' ? 7 : 3), 0xFF102030u, Float2Vector(1, 2)));
            store.images[name] = frames;
        }
    }
    FrameStore store;
};

TEST_F(TileEntryTableTest, CutsEveryTileOfEveryVariant) {
    auto set = ReadTileSet(TileSetText(Templates));
    TileEntryTable table(*set, store.Source());
    EXPECT_EQ(table.EntryForTile(TerrainTileRef(20, 1)).Bounds().Size(), Int2Pair(2, 3));
    // The tile's depth settings and the frame's offset.
    EXPECT_EQ(table.EntryForTile(TerrainTileRef(20, 1)).Offset(), Float3Vector(1, 2, -2.5f));
    EXPECT_EQ(table.EntryForTile(TerrainTileRef(20, 1)).DepthRamp(), 0.5f);
    EXPECT_EQ(table.EntryForTile(TerrainTileRef(20, 0)).DepthRamp(), 1.0f);
    // Tile 3 is left out of the file but its frame is still cut.
    EXPECT_TRUE(table.HasEntry(TerrainTileRef(20, 3)));
    EXPECT_EQ(table.EntryForTile(TerrainTileRef(20, 3)).Offset(), Float3Vector(1, 2, 0));
    // One image: the variant asked for is ignored.
    EXPECT_EQ(&table.EntryForTile(TerrainTileRef(20, 2), 5), &table.EntryForTile(TerrainTileRef(20, 2), 0));

    // Variant-major with the frame numbers: tile 0 is frame 2.
    EXPECT_EQ(table.EntryForTile(TerrainTileRef(7, 0), 0).Bounds().Size(), Int2Pair(3, 3));
    EXPECT_EQ(table.EntryForTile(TerrainTileRef(7, 0), 1).Bounds().Size(), Int2Pair(3, 7));
    EXPECT_EQ(table.EntryForTile(TerrainTileRef(7, 1), 1).Bounds().Size(), Int2Pair(1, 7));
    EXPECT_THROW(table.EntryForTile(TerrainTileRef(7, 0), 2), IndexOutOfRangeError);
    std::set<int32_t> heights;
    for (int i = 0; i < 64; ++i) heights.insert(table.EntryForTile(TerrainTileRef(7, 2)).Bounds().Height);
    EXPECT_EQ(heights, (std::set<int32_t>{3, 7}));

    // No sprite: unknown template, index beyond the stride (3 tiles).
    for (TerrainTileRef tile : {TerrainTileRef(99, 0), TerrainTileRef(7, 5), TerrainTileRef(20, 4)}) {
        EXPECT_EQ(&table.EntryForTile(tile), &table.MissingEntry()) << tile;
        EXPECT_FALSE(table.HasEntry(tile)) << tile;
    }
    // Full-colour frames: the missing entry is a transparent pixel on their sheets.
    EXPECT_EQ(table.MissingEntry().Bounds().Size(), Int2Pair(1, 1));
    EXPECT_EQ(table.MissingEntry().Channel(), SpriteFrame::FullColourChannel);
    EXPECT_EQ(table.MissingEntry().GetSheet()->Kind(), Sheet::FullColourKind);
    // Each image is asked for once.
    EXPECT_EQ(store.requests, (std::vector<std::string>{"cliff.png", "sand1.png", "sand2.png"}));
}

TEST_F(TileEntryTableTest, DropsOffsetsWhenAskedAndLoadsDepthFromTheSecondHalf) {
    auto set = ReadTileSet(TileSetText("\tT1:\n\t\tTemplateId: 1\n\t\tTemplateSize: 5,1\n\t\tImages: deep.png\n"
                                       "\t\tTileEntries:\n\t\t\t0: Plain\n\t\t\t\tDepthOffset: 1\n",
                                       "\tTileSetId: test\n\tUseDepthFrames: True\n\tDropTileOffsets: True\n"));
    store.Add("deep.png", 10, Int2Pair(4, 4), {0xFF000000u}, Float2Vector(3, 3));
    store.images["deep.png"][7] = std::make_shared<Veltor::Testing::SolidFrame>(Int2Pair(2, 5), 0xFF000000u);
    TileEntryTable table(*set, store.Source());
    const SpriteFrame& tile = table.EntryForTile(TerrainTileRef(1, 2));
    EXPECT_EQ(tile.Offset(), Float3Vector(0, 0, 0));
    EXPECT_EQ(table.EntryForTile(TerrainTileRef(1, 0)).Offset(), Float3Vector(0, 0, -1));
    ASSERT_NE(tile.Secondary(), nullptr);
    EXPECT_EQ(tile.Secondary()->SecondaryBounds().Size(), Int2Pair(2, 5)); // frame 2 + 5
    EXPECT_FALSE(table.HasEntry(TerrainTileRef(1, 5)));
}

TEST_F(TileEntryTableTest, FaultsOfTheFileAreContentErrors) {
    // Frames beyond the image.
    auto set = ReadTileSet(TileSetText("\tT3:\n\t\tTemplateId: 3\n\t\tTemplateSize: 1,1\n\t\tImages: cliff.png\n"
                                       "\t\tFrames: 1, 5\n\t\tTileEntries:\n\t\t\t0: Plain\n"));
    std::string message = MessageOf<ContentError>([&] { TileEntryTable(*set, store.Source()); });
    for (const char* part : {"3", "1..5", "cliff.png", "last frame is 3"})
        EXPECT_NE(message.find(part), std::string::npos) << message;
    // Sheet sizes nothing fits in (not even the missing tile's one pixel
    // with the margin), and a frame larger than the sheets.
    for (const char* size : {"0", "1"}) {
        auto tiny = ReadTileSet(TileSetText("", fmt::format("\tTileSetId: test\n\tTileSheetSize: {}\n", size)));
        message = MessageOf<ContentError>([&] { TileEntryTable(*tiny, store.Source()); });
        EXPECT_NE(message.find("asks for sheets of " + std::string(size) + " pixels; 2 to 16384"), std::string::npos)
            << message;
    }
    auto smallest = ReadTileSet(TileSetText("", "\tTileSetId: test\n\tTileSheetSize: 2\n"));
    EXPECT_NO_THROW(TileEntryTable(*smallest, store.Source()));
    auto small = ReadTileSet(TileSetText(Templates, "\tTileSetId: test\n\tTileSheetSize: 4\n"));
    EXPECT_THROW(TileEntryTable(*small, store.Source()), ContentError);
    // A template without images.
    auto bare = ReadTileSet(TileSetText("\tT3:\n\t\tTemplateId: 3\n\t\tTemplateSize: 1,1\n"
                                        "\t\tTileEntries:\n\t\t\t0: Plain\n"));
    EXPECT_THROW(TileEntryTable(*bare, store.Source()), ContentError);
}

TEST_F(TileEntryTableTest, AFailingImageIsReportedAndSkippedWithACallback) {
    store.images.erase("sand1.png");
    store.images.erase("cliff.png");
    auto set = ReadTileSet(TileSetText(Templates));
    EXPECT_THROW(TileEntryTable(*set, store.Source()), FileNotFoundError);

    std::vector<std::string> reports;
    TileEntryTable table(*set, store.Source(), [&](uint16_t id, const std::string& image) {
        reports.push_back(fmt::format("{} {}", id, image));
    });
    EXPECT_EQ(reports, (std::vector<std::string>{"20 cliff.png", "7 sand1.png"}));
    // Template 20 has no sprites; template 7 has the one variant that loaded.
    EXPECT_FALSE(table.HasEntry(TerrainTileRef(20, 0)));
    EXPECT_EQ(table.EntryForTile(TerrainTileRef(7, 0), 1).Bounds().Size(), Int2Pair(3, 7));
    EXPECT_EQ(table.EntryForTile(TerrainTileRef(7, 0)).Bounds().Size(), Int2Pair(3, 7));
    table.Dispose();
}

} // namespace TileEntryTableTests
} // namespace Veltor::Common
