/*
 * Tests how a terrain tile set file is read and queried, which faults make it refuse a file, and
 * which tiles it gives to new maps. TileSetText joins the sections of a file, and Read parses the
 * text through a file system in memory. Terrain types are sorted by their Type, and the resulting
 * positions are the indices that tiles and target types are looked up by. The shared texts list
 * types and templates out of order, so the expected values tell sorted order from file order.
 */
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Common/Terrain/SpriteTileInfo.h"
#include "Veltor.Mods.Common/Terrain/SpriteTileTemplate.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSetLoader.h"

#include "TestSupport/ErrorMessage.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Veltor::Common {
namespace TerrainTileSetTests {

using Veltor::Testing::MessageOf;

// Neither the file order (Water, Plain, Cliff) nor the order of the keys A, B, C is the sorted
// one: by Type, Cliff is 0, Plain 1 and Water 2. Renaming a type can shift the indices the tests
// expect.
constexpr const char* Types = "TerrainTypes:\n"
                              "\tB: \n\t\tType: Water\n\t\tColor: 0000FF\n\t\tRestrictPlayerColor: True\n"
                              "\tA: \n\t\tType: Plain\n\t\tColor: 00FF00\n"
                              "\tC: \n\t\tType: Cliff\n\t\tColor: 808080\n\t\tRestrictPlayerColor: True\n";

// A tile set file of the definition, the terrain types and the templates.
std::string TileSetText(std::string_view templates, std::string_view types = Types,
                        std::string_view definition = "\tTileSetId: desert\n") {
    // The pieces are joined without separators, so each must end in a newline. The types text
    // brings its own TerrainTypes header, while the definition and the templates come without
    // theirs.
    return fmt::format("Definition:\n{}{}TileTemplates:\n{}", definition, types, templates);
}

// The file system ends with this call, so the returned tile set must hold all it needs. The
// refusal test looks for this path in a message.
TerrainTileSet Read(const std::string& text) {
    Veltor::Testing::MemoryFileSystem files{{"tilesets/desert.yaml", text}};
    return TerrainTileSet(files, "tilesets/desert.yaml");
}

// T20 lists three of the four tiles of its 2 x 2 size and leaves tile 3 out. T7 has no size: as a
// pick-any template it has as many tiles as entries, here 3.
constexpr const char* Templates =
    "\tT20:\n\t\tTemplateId: 20\n\t\tTemplateSize: 2,2\n\t\tImages: cliff.png\n"
    "\t\tTileEntries:\n"
    "\t\t\t2: Cliff\n\t\t\t\tHeight: 1\n\t\t\t\tRampType: 3\n\t\t\t\tDepthOffset: 2.5\n"
    "\t\t\t0: Plain\n\t\t\t\tHighColor: 112233\n"
    "\t\t\t1: Water\n\t\t\t\tLowColor: 445566\n\t\t\t\tHighColor: 778899\n"
    "\tT7:\n\t\tTemplateId: 7\n\t\tPickAnyTile: True\n\t\tImages: sand1.png, sand2.png\n\t\tFrames: 2, 0, 1\n"
    "\t\tTileEntries:\n\t\t\t0: Plain\n\t\t\t1: Plain\n\t\t\t2: Plain\n";

TEST(TerrainTileSet, ReadsTypesTemplatesAndTiles) {
    const TerrainTileSet set = Read(TileSetText(Templates, Types,
                                                "\tTileSetId: desert\n\tLowHeightBrightness: 0.5\n"
                                                "\tTileSheetSize: 1024\n\tUseDepthFrames: True\n"));
    EXPECT_EQ(set.Id(), "desert");
    EXPECT_EQ(set.LowHeightBrightness(), 0.5f);
    // Not set in the definition above, so this is the default, as are the dropped offsets and the
    // single shade colour below.
    EXPECT_EQ(set.HighHeightBrightness(), 1.0f);
    EXPECT_EQ(set.TileSheetSize(), 1024);
    EXPECT_TRUE(set.UseDepthFrames());
    EXPECT_FALSE(set.DropTileOffsets());
    ASSERT_EQ(set.HeightShadeColors().size(), 1u);
    EXPECT_EQ(set.HeightShadeColors()[0], ArgbColor(0xFFFF0000u));

    // Sorted by name; the position is the index.
    ASSERT_EQ(set.TerrainTypes().size(), 3u);
    EXPECT_EQ(set.TerrainTypeAt(0).Type, "Cliff");
    EXPECT_EQ(set.TerrainTypeAt(2).Type, "Water");
    EXPECT_EQ(set.TerrainIndexOfType("Plain"), 1);
    EXPECT_EQ(set.DefaultTerrainIndex(), 1);
    EXPECT_THROW(set.TerrainTypeAt(3), IndexOutOfRangeError);
    EXPECT_NE(MessageOf<ContentError>([&] { set.TerrainIndexOfType("Lava"); }).find("'Lava'"), std::string::npos);
    // Only types with RestrictPlayerColor are listed, in index order: Cliff before Water, though
    // the file has Water first.
    EXPECT_EQ(set.FlaggedTerrainColors(), (std::vector<ArgbColor>{ArgbColor(0xFF808080u), ArgbColor(0xFF0000FFu)}));

    // Templates in file order; the default tile is the first one's tile 0.
    std::vector<uint16_t> ids;
    for (const auto& [id, tileTemplate] : set.Templates()) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<uint16_t>{20, 7}));
    EXPECT_EQ(set.DefaultTile(), TerrainTileRef(20, 0));
    const auto& cliffs = dynamic_cast<const SpriteTileTemplate&>(*set.Templates().Get(20));
    EXPECT_EQ(cliffs.TemplateSize, Int2Size(2, 2));
    // The count comes from the size, 2 x 2, not from the three entries listed.
    EXPECT_EQ(cliffs.TileCount(), 4);
    EXPECT_EQ(cliffs.Images, std::vector<std::string>{"cliff.png"});
    EXPECT_FALSE(cliffs.Frames.has_value());
    const auto& sand = dynamic_cast<const SpriteTileTemplate&>(*set.Templates().Get(7));
    EXPECT_EQ(sand.Frames, (std::vector<int32_t>{2, 0, 1}));

    // Colours of 0 take the terrain type's; set ones stay.
    const TileInfo* plain = set.TileInfoOf(TerrainTileRef(20, 0));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->LowColor, ArgbColor(0xFF00FF00u));
    EXPECT_EQ(plain->HighColor, ArgbColor(0xFF112233u));
    const auto* cliff = dynamic_cast<const SpriteTileInfo*>(set.TileInfoOf(TerrainTileRef(20, 2)));
    ASSERT_NE(cliff, nullptr);
    EXPECT_EQ(cliff->DepthOffset, 2.5f);
    EXPECT_EQ(cliff->DepthRamp, 1.0f);
    EXPECT_EQ(cliff->LowColor, ArgbColor(0xFF808080u));
    EXPECT_EQ(set.TerrainIndexOfTile(TerrainTileRef(20, 1)), 2);

    // What the map reads of a tile.
    TerrainTileInfo info;
    // The cast selects the MapTileSet form, which fills a TerrainTileInfo; the form used in the
    // next test hands out a TileInfo pointer.
    ASSERT_TRUE(static_cast<const MapTileSet&>(set).TryGetTileInfo(TerrainTileRef(20, 2), info));
    // Cliff sorts first, so the index is 0. Height 1 and ramp 3 come from the entry, and both
    // colours from the type because the entry sets none.
    EXPECT_EQ(info, (TerrainTileInfo{0, 1, 3, {ArgbColor(0xFF808080u), ArgbColor(0xFF808080u)}}));
}

// TileInfoOf tells three misses apart: a tile left out within the size gives null, an index past
// the count throws IndexOutOfRangeError and an unknown template throws KeyNotFoundError.
// TryGetTileInfo returns false for all three.
TEST(TerrainTileSet, TilesLeftOutOrBeyondATemplateHaveNoInformation) {
    const TerrainTileSet set = Read(TileSetText(Templates));
    const TileInfo* info = nullptr;
    EXPECT_FALSE(set.TryGetTileInfo(TerrainTileRef(20, 3), info)); // left out
    EXPECT_EQ(info, nullptr);
    EXPECT_EQ(set.TileInfoOf(TerrainTileRef(20, 3)), nullptr);
    EXPECT_THROW(set.TerrainIndexOfTile(TerrainTileRef(20, 3)), InvalidOperationError);
    EXPECT_FALSE(set.TryGetTileInfo(TerrainTileRef(7, 5), info)); // 3 tiles
    EXPECT_THROW(set.TileInfoOf(TerrainTileRef(7, 5)), IndexOutOfRangeError);
    EXPECT_FALSE(set.TryGetTileInfo(TerrainTileRef(99, 0), info));
    EXPECT_THROW(set.TileInfoOf(TerrainTileRef(99, 0)), KeyNotFoundError);
    // Filled with 9 so that a write by the failed lookup would show: a miss must leave the
    // caller's value alone.
    TerrainTileInfo kept{9, 9, 9, {}};
    EXPECT_FALSE(static_cast<const MapTileSet&>(set).TryGetTileInfo(TerrainTileRef(20, 3), kept));
    EXPECT_EQ(kept.TerrainTypeIndex, 9);
    EXPECT_TRUE(set.TryGetTileInfo(TerrainTileRef(7, 2), info));
}

// Weapons aimed at the ground ask what the cell's terrain counts as.
TEST(TerrainTileSet, AnswersTheTargetTypesOfEachTerrainType) {
    const TerrainTileSet set =
        Read(TileSetText(Templates, "TerrainTypes:\n\tA:\n\t\tType: Plain\n\t\tTargetTypes: ground, land\n"
                                    "\tB:\n\t\tType: Water\n\t\tTargetTypes: water\n\tC:\n\t\tType: Cliff\n"));
    EXPECT_EQ(set.TerrainTargetTypes(set.TerrainIndexOfType("Plain")), (std::vector<std::string>{"ground", "land"}));
    EXPECT_EQ(set.TerrainTargetTypes(set.TerrainIndexOfType("Water")), (std::vector<std::string>{"water"}));
    EXPECT_TRUE(set.TerrainTargetTypes(set.TerrainIndexOfType("Cliff")).empty());
    // An index past the last type gives an empty list here, whereas TerrainTypeAt throws.
    EXPECT_TRUE(set.TerrainTargetTypes(200).empty());
}

TEST(TerrainTileSet, HoldsAtMost254TerrainTypes) {
    auto types = [](int count) {
        // A set without Plain is refused, so it is one of the types and the loop adds count - 1
        // more. Three-digit names make text order match number order: with 254 types Plain is 0
        // and T253 is 253.
        std::string text = "TerrainTypes:\n\tp:\n\t\tType: Plain\n";
        for (int i = 1; i < count; ++i) text += fmt::format("\tt{0}:\n\t\tType: T{0:03}\n", i);
        return text;
    };
    const std::string templates = "\tT1:\n\t\tTemplateId: 1\n\t\tTemplateSize: 1,1\n\t\tTileEntries:\n\t\t\t0: T253\n";
    const TerrainTileSet full = Read(TileSetText(templates, types(254)));
    EXPECT_EQ(full.TerrainTypes().size(), 254u);
    EXPECT_EQ(full.TerrainIndexOfTile(TerrainTileRef(1, 0)), 253);
    // T253 exists among 255 types as well, so it is their number that is refused, not an unknown
    // type.
    EXPECT_THROW(Read(TileSetText(templates, types(255))), ContentError);
}

TEST(TerrainTileSet, RefusesFaultyFilesNamingWhatIsWrong) {
    struct Case {
        std::string text;
        std::vector<std::string> named;
    };
    // Both texts stop after TileEntries so that a case can append entries. The first has tiles 0
    // and 1. In the second the entries set the count, so they must run from 0 without a gap: 0
    // followed by 2 is refused for the missing 1.
    const std::string one = "\tT1:\n\t\tTemplateId: 1\n\t\tTemplateSize: 2,1\n\t\tTileEntries:\n";
    const std::string pick = "\tT1:\n\t\tTemplateId: 1\n\t\tPickAnyTile: True\n\t\tTileEntries:\n";
    // The limit is on tiles, not on a side: 256 x 257 = 65792 is just over 65536. A repeated
    // template is recognised by its TemplateId, since the keys T1 and T2 differ.
    const Case cases[] = {
        {TileSetText("", "TerrainTypes:\n\ta:\n\t\tType: Plain\n\tb:\n\t\tType: Plain\n"),
         {"'Plain'", "tilesets/desert.yaml"}},
        {TileSetText("", "TerrainTypes:\n\ta:\n\t\tType: Sand\n"), {"'desert'", "'Plain'"}},
        {TileSetText(one + "\t\t\t0: Lava\n"), {"'desert'", "'Lava'"}},
        {TileSetText(one + "\t\t\tzero: Plain\n"), {"'desert'", "template 1", "'zero'"}},
        {TileSetText(one + "\t\t\t2: Plain\n"), {"'desert'", "template 1", "tile 2", "0 to 1", "2 x 1"}},
        {TileSetText(one + "\t\t\t-1: Plain\n"), {"tile -1"}},
        {TileSetText(pick + "\t\t\t0: Plain\n\t\t\t2: Plain\n"), {"'desert'", "template 1", "tile 1 was expected"}},
        {TileSetText(one + "\t\t\t0: Plain\n\tT2:\n\t\tTemplateId: 1\n\t\tTemplateSize: 1,1\n\t\tTileEntries:\n"),
         {"Template 1", "'desert'"}},
        {TileSetText("\tT1:\n\t\tTemplateId: 1\n"), {"Template 1", "TileEntries"}},
        {TileSetText("\tT1:\n\t\tTemplateId: 1\n\t\tTemplateSize: -2,1\n\t\tTileEntries:\n"), {"negative"}},
        // A size far past the tiles a map cell can name is refused, not allocated.
        {TileSetText("\tT1:\n\t\tTemplateId: 1\n\t\tTemplateSize: 1222222222,1\n\t\tTileEntries:\n"),
         {"template 1", "1222222222 x 1", "at most 65536"}},
        {TileSetText("\tT1:\n\t\tTemplateId: 1\n\t\tTemplateSize: 256,257\n\t\tTileEntries:\n"), {"65792 tiles"}},
    };
    for (const Case& c : cases) {
        const std::string message = MessageOf<ContentError>([&] { Read(c.text); });
        for (const std::string& part : c.named) EXPECT_NE(message.find(part), std::string::npos) << message;
    }
    EXPECT_THROW(Read("Definition:\n\tTileSetId: x\n"), KeyNotFoundError);
    // The product is 2^32, which as a 32-bit number would wrap to 0 and slip under the limit, so
    // it has to raise an error of its own.
    EXPECT_THROW(Read(TileSetText("\tT1:\n\t\tTemplateId: 1\n\t\tTemplateSize: 65536,65536\n\t\tTileEntries:\n")),
                 OverflowError);
    EXPECT_EQ(Read(TileSetText("\tT1:\n\t\tTemplateId: 1\n\t\tTemplateSize: 256,256\n\t\tTileEntries:\n"))
                  .Templates()
                  .Get(uint16_t{1})
                  ->TileCount(),
              65536)
        << "the largest template loads";
    Veltor::Testing::MemoryFileSystem none;
    EXPECT_THROW(TerrainTileSet(none, "missing.yaml"), FileNotFoundError);
}

// Row 0 holds a template without PickAnyTile and row 1 an id the tile set does not know;
// OnMapCreated must leave both alone. The other rows start as tile 0 of template 7 and may become
// any of its tiles 0 to 2.
TEST(TerrainTileSet, NewMapsGetRandomTilesOfPickAnyTemplates) {
    const TerrainTileSet set = Read(TileSetText(Templates));
    Veltor::Testing::TestMapContent content;
    // The map is created over this separate tile set, so the tiles placed below are added to it;
    // the set under test comes in with OnMapCreated.
    content.tileSet.Add(TerrainTileRef(50, 0), TerrainTileInfo{});
    for (uint8_t i = 0; i < 3; ++i) content.tileSet.Add(TerrainTileRef(7, i), TerrainTileInfo{});
    content.tileSet.Add(TerrainTileRef(20, 1), TerrainTileInfo{});
    auto map = GridMap::CreateBlank(content, content.tileSet, 16, 16);
    for (int32_t u = 0; u < 16; ++u) {
        map->Tiles().Set(MapCoord(u, 0), TerrainTileRef(20, 1));
        map->Tiles().Set(MapCoord(u, 1), TerrainTileRef(50, 0));
        for (int32_t v = 2; v < 16; ++v) map->Tiles().Set(MapCoord(u, v), TerrainTileRef(7, 0));
    }
    set.OnMapCreated(*map);
    std::set<uint8_t> seen;
    for (int32_t u = 0; u < 16; ++u) {
        EXPECT_EQ(map->Tiles()[MapCoord(u, 0)], TerrainTileRef(20, 1));
        EXPECT_EQ(map->Tiles()[MapCoord(u, 1)], TerrainTileRef(50, 0));
        for (int32_t v = 2; v < 16; ++v) {
            const TerrainTileRef tile = map->Tiles()[MapCoord(u, v)];
            EXPECT_EQ(tile.TemplateId, 7);
            EXPECT_LT(tile.TileIndex, 3);
            seen.insert(tile.TileIndex);
        }
    }
    // With equal odds the chance that a tile is missing is about 3 x (2/3)^224, far below one in
    // 10^30, so the random choice does not make the result vary.
    EXPECT_EQ(seen.size(), 3u); // 224 cells: each of 3 tiles shows up
}

TEST(TerrainTileSet, TheLoaderIsMadeByNameFromTheRegistry) {
    TypeRegistry registry;
    // This has to come before CreateAs, because it puts the loader's name into the registry.
    Common::RegisterTypes(registry);
    std::unique_ptr<TerrainTileSetLoader> loader = registry.CreateAs<TerrainTileSetLoader>("TerrainTileSetLoader");
    Veltor::Testing::MemoryFileSystem files{{"t.yaml", TileSetText(Templates)}};
    EXPECT_EQ(loader->Load(files, "t.yaml")->Id(), "desert");
}

} // namespace TerrainTileSetTests
} // namespace Veltor::Common
