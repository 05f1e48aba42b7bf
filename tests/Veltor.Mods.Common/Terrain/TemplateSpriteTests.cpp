/*
 * Checks the sprites a tile entry table builds for templates with depth frames, for tiles with
 * depth settings and for two templates of one tile set. Each test registers frames in a
 * FrameStore, reads a tile set from text, builds a table from both and looks tiles up by template
 * id and index. The frames within an image differ in width, so the size of a sprite tells which
 * frame it was cut from.
 */
#include "Veltor.Mods.Common/Terrain/TileEntryTable.h"

#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrameWithSecondary.h"

#include "TerrainFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltor::Common {
namespace TemplateSpriteTests {

using Veltor::Testing::FrameStore;
using Veltor::Testing::ReadTileSet;
using Veltor::Testing::TileSetText;

constexpr const char* DepthDefinition = "\tTileSetId: test\n\tUseDepthFrames: True\n";

// count frames of 4 x 4, frame i of the image `name` standing out as
// (i + 1) x height.
void AddImage(FrameStore& store, const std::string& name, int32_t count, int32_t height) {
    // Add creates the list with count entries, which lets the loop assign by index; it then
    // replaces every 4 x 4 frame.
    store.Add(name, count, Int2Pair(4, 4), {0xFF000000u});
    for (int32_t i = 0; i < count; ++i)
        store.images[name][static_cast<std::size_t>(i)] =
            std::make_shared<Veltor::Testing::SolidFrame>(Int2Pair(i + 1, height), 0xFF000000u);
}

// Heights tell the images apart: 3 for half.png, 9 for depth.png. In the first case the second
// half starts at 8 / 2 = 4, so tile 1 takes frame 1 + 4 = 5, which is 5 + 1 = 6 wide.
TEST(TemplateSpriteTest, DepthSpritesComeFromTheSecondHalfOrFromTheDepthImage) {
    struct Case {
        const char* Template;
        int32_t Tile;
        Int2Pair DepthSize;
    };
    const Case cases[] = {
        // 8 frames and no depth image: frame 1's depth is frame 5.
        {"\tT1:\n\t\tTemplateId: 1\n\t\tTemplateSize: 4,1\n\t\tImages: half.png\n\t\tTileEntries:\n"
         "\t\t\t0: Plain\n",
         1,
         {6, 3}},
        // A depth image: frame 2's depth is its frame 2.
        {"\tT1:\n\t\tTemplateId: 1\n\t\tTemplateSize: 4,1\n\t\tImages: half.png\n\t\tDepthImages: depth.png\n"
         "\t\tTileEntries:\n\t\t\t0: Plain\n",
         2,
         {3, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Template);
        FrameStore store;
        AddImage(store, "half.png", 8, 3);
        AddImage(store, "depth.png", 4, 9);
        // The tile set is a temporary that is gone after this statement, so the lookups below must
        // work without it.
        TileEntryTable table(*ReadTileSet(TileSetText(c.Template, DepthDefinition)), store.Source());
        const SpriteFrame& tile = table.EntryForTile(TerrainTileRef(1, c.Tile));
        EXPECT_EQ(tile.Bounds().Size(), Int2Pair(c.Tile + 1, 3));
        ASSERT_NE(tile.Secondary(), nullptr);
        EXPECT_EQ(tile.Secondary()->SecondaryBounds().Size(), c.DepthSize);
    }
}

// DepthOffset ends up negated in Z: 3.5 gives -3.5. Tile 1 is not listed under TileEntries, so it
// has a sprite but keeps the offset 0 and the ramp 1.
TEST(TemplateSpriteTest, ATileInfoSetsTheDepthOffsetAndRampOfTheSpriteAndItsDepthSprite) {
    FrameStore store;
    AddImage(store, "half.png", 4, 3);
    TileEntryTable table(*ReadTileSet(TileSetText("\tT1:\n\t\tTemplateId: 1\n\t\tTemplateSize: 2,1\n"
                                                  "\t\tImages: half.png\n\t\tTileEntries:\n"
                                                  "\t\t\t0: Plain\n\t\t\t\tDepthOffset: 3.5\n"
                                                  "\t\t\t\tDepthRamp: 2.0\n",
                                                  DepthDefinition)),
                         store.Source());
    const SpriteFrame& tile = table.EntryForTile(TerrainTileRef(1, 0));
    EXPECT_EQ(tile.Offset().Z, -3.5f);
    EXPECT_EQ(tile.DepthRamp(), 2.0f);
    ASSERT_NE(tile.Secondary(), nullptr) << "the depth sprite is part of the same frame";
    const SpriteFrame& plain = table.EntryForTile(TerrainTileRef(1, 1));
    EXPECT_EQ(plain.Offset().Z, 0.0f) << "no tile info";
    EXPECT_EQ(plain.DepthRamp(), 1.0f);
}

// Tile 0 of the first template is 1 x 3 and tile 1 of the second is 2 x 5; both land on one sheet
// although their images differ.
TEST(TemplateSpriteTest, TemplatesOfOneSheetTypeShareTheirSheets) {
    FrameStore store;
    AddImage(store, "a.png", 2, 3);
    AddImage(store, "b.png", 2, 5);
    TileEntryTable table(*ReadTileSet(TileSetText("\tT1:\n\t\tTemplateId: 1\n\t\tTemplateSize: 2,1\n"
                                                  "\t\tImages: a.png\n\t\tTileEntries:\n\t\t\t0: Plain\n"
                                                  "\tT2:\n\t\tTemplateId: 2\n\t\tTemplateSize: 2,1\n"
                                                  "\t\tImages: b.png\n\t\tTileEntries:\n\t\t\t0: Plain\n")),
                         store.Source());
    const SpriteFrame& first = table.EntryForTile(TerrainTileRef(1, 0));
    const SpriteFrame& second = table.EntryForTile(TerrainTileRef(2, 1));
    EXPECT_EQ(first.GetSheet(), second.GetSheet());
    EXPECT_NE(first.Bounds(), second.Bounds()) << "packed side by side";
}

} // namespace TemplateSpriteTests
} // namespace Veltor::Common
