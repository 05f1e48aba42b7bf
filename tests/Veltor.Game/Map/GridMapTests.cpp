/*
 * Loads maps from a package holding a text part and a binary part, or creates them blank, then
 * checks the cell layers, bounds and derived data of the resulting GridMap. The cases follow a map
 * through loading, saving, resizing, single-cell changes and file lookup. TestMapContent stands
 * behind every one of them: it supplies the grid shape and the tile set, and records what it was
 * last asked for. In the expected values the default tile is (1, 0) with ramp 0, while a tile of
 * type 2 has a ramp equal to its index.
 */
#include "Veltor.Game/Map/GridMap.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include "TestSupport/ErrorMessage.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace GridMapTests {

using Testing::CellData;
using Testing::Format2Bytes;
using Testing::LoadTestMap;
using Testing::MapPackage;
using Testing::MapText;
using Testing::MessageOf;
using Testing::TestMapContent;

// Gives each layer its own formula, so that swapped coordinates or mixed-up layers show as wrong
// values. Type 2 indices run from 0 to 20, type 1 indices from 0 to 15 and heights from 0 to 4, so
// a map loaded with these cells needs a maximum height of at least 4 to keep them unchanged.
CellData VariedCells() {
    CellData data;
    data.tileOf = [](int32_t u, int32_t v) {
        return (u + v) % 3 == 0 ? TerrainTileRef(2, static_cast<uint8_t>((u * 7 + v) % 21))
                                : TerrainTileRef(1, static_cast<uint8_t>((u + 2 * v) % 16));
    };
    data.heightOf = [](int32_t u, int32_t v) { return static_cast<uint8_t>((u * 3 + v) % 5); };
    data.resourceOf = [](int32_t u, int32_t v) {
        return CellResource(static_cast<uint8_t>(u), static_cast<uint8_t>(v));
    };
    return data;
}

// Loads, saves, loads and saves again. Comparing the two generations alone would miss a mistake
// shared by reader and writer, so fixed values taken from the formulas are checked in between.
TEST(GridMap, SavedCellDataLoadsBackUnchanged) {
    TestMapContent content("Type: Diamond\nMaximumTerrainHeight: 4\n");
    const std::string text = MapText(16, 16, "1,1,14,14");
    auto map = GridMap::Load(content, MapPackage(text, Format2Bytes(16, 16, VariedCells())));
    EXPECT_TRUE(map->ReplacedTiles.Empty());
    // The height formula is (3u + v) mod 5: 10 mod 5 = 0 for (3, 1), 5 mod 5 = 0 for (1, 2) and 13
    // mod 5 = 3 for (4, 1).
    EXPECT_EQ(map->Heights()[MapCoord(3, 1)], 0);
    EXPECT_EQ(map->Heights()[MapCoord(1, 2)], 0);
    EXPECT_EQ(map->Heights()[MapCoord(4, 1)], 3);

    std::vector<uint8_t> saved = map->SaveBinaryData();
    // The first byte of the data is the format number.
    EXPECT_EQ(saved[0], 2);
    auto again = GridMap::Load(content, MapPackage(text, saved));
    // std::equal takes no length for the second range, so both layers must have the same size;
    // they do, as both maps are loaded from the same 16 x 16 text.
    EXPECT_TRUE(std::equal(map->Tiles().begin(), map->Tiles().end(), again->Tiles().begin()));
    EXPECT_TRUE(std::equal(map->Heights().begin(), map->Heights().end(), again->Heights().begin()));
    EXPECT_TRUE(std::equal(map->Resources().begin(), map->Resources().end(), again->Resources().begin()));
    EXPECT_EQ(again->Resources()[MapCoord(9, 4)], CellResource(9, 4));
    // 0 + 3 is a multiple of 3, so this cell holds tile (2, 3). Ramps are not part of the saved
    // data and have to be worked out from the tiles on each load.
    EXPECT_EQ(again->Ramps()[MapCoord(0, 3)], 3);
    EXPECT_EQ(saved, again->SaveBinaryData());
}

TEST(GridMap, LoadsTheTextPartAndTheDerivedData) {
    TestMapContent content;
    std::string text = MapText(6, 5, "1,1,4,3", 11) + "Section3: three\n    Sprites: yes\n";
    // The 10 characters replaced are the key, its colon and the line break. If the key were not
    // found, replace would throw std::out_of_range.
    text.replace(text.find("Entities:\n"), 10, "Entities:\n    Tank: one\n    Truck: two\n");
    auto map = GridMap::Load(content, MapPackage(text + "KeepPreview: True\nSection1: one\nSection4: four\n"
                                                        "Section5: five\nSection8: eight\n",
                                                 Format2Bytes(6, 5, CellData{})));
    EXPECT_EQ(map->Title, "Test map");
    EXPECT_EQ(map->SecondaryText, "Tester");
    EXPECT_EQ(map->TileSetId, "test-tiles");
    EXPECT_EQ(map->Tags, std::vector<std::string>{"Conquest"});
    EXPECT_EQ(map->FormatVersion, 11);
    EXPECT_EQ(map->Size(), Int2Pair(6, 5));
    EXPECT_EQ(map->Bounds(), IntRect(1, 1, 4, 3));
    EXPECT_TRUE(map->KeepPreview);
    EXPECT_EQ(map->BinaryFormat(), 2);
    // An ASSERT, because the next line indexes into the list. The entries keep the order of the
    // text, which puts Truck second.
    ASSERT_EQ(map->EntityEntries.Entries().size(), 2u);
    EXPECT_EQ(map->EntityEntries.Entries()[1].Key(), "Truck");
    EXPECT_TRUE(map->FirstEntryList.Empty());
    // The optional is dereferenced below, so a missing node has to end the test here.
    ASSERT_TRUE(map->SectionNode3.has_value());
    EXPECT_EQ(map->SectionNode3->Children().size(), 1u);
    // A section that the text lacks stays an empty optional. In the list of rule sections below,
    // such gaps appear as "-".
    EXPECT_FALSE(map->SectionNode2.has_value());
    // The rule sections in the order the rule set takes them.
    EXPECT_EQ(content.lastSections, (std::vector<std::string>{"one", "five", "-", "eight", "-", "four"}));
    EXPECT_EQ(content.lastTileSetId, "test-tiles");
    EXPECT_FALSE(map->HasInvalidRules());

    // Both corners belong to the region, so a 6 x 5 grid ends at (5, 4).
    EXPECT_EQ(map->AllCells(), CellRegion(0, PackedCell(0, 0), PackedCell(5, 4)));
    // 255 marks a cell without custom terrain, where the tile decides the terrain type.
    EXPECT_EQ(map->CustomTerrain()[MapCoord(5, 4)], 255);
    EXPECT_TRUE(map->ProjectionBuilt());
    // Two entries per column and two per row of the 4 x 3 bounds make 14. The distinct cells along
    // the inside of such a rectangle would number just 10.
    EXPECT_EQ(map->EdgeCells().size(), 2u * 4 + 2u * 3);
    // The identifier of the package it came from, as the map cache has it.
    ASSERT_NE(map->Package, nullptr);
    EXPECT_EQ(map->Uid, GridMap::ComputeUid(*map->Package));
    // A flat grid writes no height section.
    std::vector<uint8_t> saved = map->SaveBinaryData();
    // The header takes 17 bytes and each of the 30 cells 5: 3 for the tile and 2 for the resource.
    // A height section would add another 30.
    ASSERT_EQ(saved.size(), 17u + 30 * 5);
    // Bytes 9 to 12 hold the offset of the height section, and 0 there stands for no section.
    EXPECT_EQ(std::vector<uint8_t>(saved.begin() + 9, saved.begin() + 13), std::vector<uint8_t>(4, 0));
}

// An unknown tile does not stop the load. It gives way to the default tile (1, 0), and
// ReplacedTiles keeps the old reference under its cell.
TEST(GridMap, ReplacesTilesTheTileSetDoesNotKnow) {
    TestMapContent content("MaximumTerrainHeight: 2\n");
    CellData data;
    // Only (2, 1) gets the unknown type 9. Column 0 holds a tile with ramp 6, which shows that the
    // known tiles keep their own ramps.
    data.tileOf = [](int32_t u, int32_t v) {
        return u == 2 && v == 1 ? TerrainTileRef(9, 4) : u == 0 ? TerrainTileRef(2, 6) : TerrainTileRef(1, 3);
    };
    auto map = LoadTestMap(content, 4, 3, "0,0,4,3", data);
    ASSERT_EQ(map->ReplacedTiles.Count(), 1u);
    EXPECT_EQ(map->ReplacedTiles.Get(PackedCell(2, 1)), TerrainTileRef(9, 4));
    EXPECT_EQ(map->Tiles()[MapCoord(2, 1)], TerrainTileRef(1, 0));
    EXPECT_EQ(map->Ramps()[MapCoord(0, 2)], 6);
    // The ramp belongs to the replacement tile; the old reference (9, 4) has none in the tile set.
    EXPECT_EQ(map->Ramps()[MapCoord(2, 1)], 0);

    // Several unknown tiles on a grid with heights: the projection the first
    // replacement builds reads every cell, so none may still be unknown then.
    data.tileOf = [](int32_t u, int32_t v) { return (u + v) % 3 == 0 ? TerrainTileRef(9, 4) : TerrainTileRef(2, 6); };
    data.heightOf = [](int32_t u, int32_t) { return static_cast<uint8_t>(u % 3); };
    auto several = LoadTestMap(content, 4, 3, "0,0,4,3", data);
    // In a 4 x 3 grid u + v is a multiple of 3 at (0, 0), (1, 2), (2, 1) and (3, 0).
    EXPECT_EQ(several->ReplacedTiles.Count(), 4u);
    EXPECT_EQ(several->Tiles()[MapCoord(3, 0)], TerrainTileRef(1, 0));
    EXPECT_EQ(several->Ramps()[MapCoord(3, 0)], 0);
    EXPECT_EQ(several->Ramps()[MapCoord(1, 0)], 6);
}

// Broken rules do not stop the load either: the map takes the default rules, keeps the exception
// for later and writes it to the log.
TEST(GridMap, FallsBackToTheDefaultRulesWhenTheMapsOwnFail) {
    TestMapContent content;
    // Has to be set before the load, because that is when the map's rules are built.
    content.failMapRules = true;
    Testing::CapturedLog log;
    auto map = LoadTestMap(content, 4, 3, "0,0,4,3");
    EXPECT_TRUE(map->HasInvalidRules());
    // std::rethrow_exception must not be given a null pointer, so the test ends here if no error
    // was kept.
    ASSERT_TRUE(map->RulesError());
    EXPECT_THROW(std::rethrow_exception(map->RulesError()), ContentError);
    ASSERT_NE(map->Rules(), nullptr);
    // Addresses are compared: the fallback rules have to use the content's own tile set, not an
    // equal copy.
    EXPECT_EQ(&map->Rules()->TileSet(), &content.tileSet);
    std::vector<std::string> lines = log.Take();
    // One line names the map by its title, the next gives the type and text of the error.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("map: The rules of map 'Test map' failed"), std::string::npos);
    EXPECT_EQ(lines[1], "map: ContentError: the map's rules are broken");
}

TEST(GridMap, RefusesPackagesThatHoldNoUsableMap) {
    TestMapContent content;
    auto binary = Format2Bytes(4, 3, CellData{});
    // This package holds the text part but no binary part, and the message has to name the
    // package.
    EXPECT_NE(MessageOf<ContentError>([&] {
                  GridMap::Load(content, Testing::Package("maps/none", {{"map.txt", MapText(4, 3, "0,0,4,3")}}));
              }).find("maps/none"),
              std::string::npos);
    // Version 10 is one below the version 11 that loads in an earlier test. The message has to
    // give both the version and the package.
    std::string old =
        MessageOf<ContentError>([&] { GridMap::Load(content, MapPackage(MapText(4, 3, "0,0,4,3", 10), binary)); });
    EXPECT_NE(old.find("version 10"), std::string::npos);
    EXPECT_NE(old.find("maps/test"), std::string::npos);

    std::string text = MapText(4, 3, "0,0,4,3");
    // Cuts everything from the TileSetId key up to Tags. This relies on Tags coming later in the
    // text; otherwise the unsigned subtraction would wrap and the erase would run to the end.
    text.erase(text.find("TileSetId"), text.find("Tags") - text.find("TileSetId"));
    EXPECT_NE(MessageOf<ContentError>([&] { GridMap::Load(content, MapPackage(text, binary)); }).find("'TileSetId'"),
              std::string::npos);

    // The binary part stays 4 x 3 while the text claims other widths: 5 disagrees with it, 3000
    // exceeds the limit of 2048 and 0 leaves no cells.
    EXPECT_THROW(GridMap::Load(content, MapPackage(MapText(5, 3, "0,0,4,3"), binary)), ContentError);
    EXPECT_THROW(GridMap::Load(content, MapPackage(MapText(3000, 3, "0,0,4,3"), binary)), ContentError);
    EXPECT_THROW(GridMap::Load(content, MapPackage(MapText(0, 3, "0,0,4,3"), binary)), ContentError);
    // The second line jumps eight spaces deep at once, which the text parser refuses. The message
    // has to point to the file as package, colon, file name.
    EXPECT_NE(MessageOf<ContentError>([&] {
                  GridMap::Load(content, MapPackage("Title: x\n        deep: y\n", binary));
              }).find("maps/test:map.txt"),
              std::string::npos);
}

TEST(GridMap, BlankMapsStartWithTheDefaultTile) {
    TestMapContent content("MaximumTerrainHeight: 2\n");
    auto map = GridMap::CreateBlank(content, content.tileSet, 5, 4);
    // (4, 3) is the last cell of a 5 x 4 grid, so the fill has to reach the very end.
    EXPECT_EQ(map->Tiles()[MapCoord(4, 3)], TerrainTileRef(1, 0));
    EXPECT_EQ(map->TileSetId, "test-tiles");
    EXPECT_FALSE(map->Title.empty());
    EXPECT_EQ(map->Tags.size(), 1u);
    EXPECT_EQ(map->HeaderNumber, 1);
    ASSERT_TRUE(map->SectionNode1.has_value());
    EXPECT_EQ(map->SectionNode1->Value(), "");
    // A blank map was not loaded from anything, so code that uses Package has to allow for null.
    EXPECT_EQ(map->Package, nullptr);
    // A zero width is a bad argument here, whereas the same width in a loaded text raises
    // ContentError.
    EXPECT_THROW(GridMap::CreateBlank(content, content.tileSet, 0, 4), ArgumentOutOfRangeError);
}

// SetBounds takes the first and the last cell, both included, while Bounds() holds a corner and a
// size: columns 1 to 10 give width 10 and rows 1 to 8 give height 8.
TEST(GridMap, SetBoundsDerivesTheWorldCornersAndTheInnerBounds) {
    TestMapContent rectangular("MaximumTerrainHeight: 3\n");
    auto map = GridMap::CreateBlank(rectangular, rectangular.tileSet, 12, 10);
    map->SetBounds({1, 1}, {10, 8});
    EXPECT_EQ(map->Bounds(), IntRect(1, 1, 10, 8));
    // A rectangular cell measures 1024 world units each way, so cell (1, 1) starts at (1024,
    // 1024).
    EXPECT_EQ(map->TopLeftBound(), Int3Position(1024, 1024, 0));
    EXPECT_EQ(map->BottomRightBound(), Int3Position(10239, 9215, 0));
    EXPECT_EQ(map->InnerBounds(), IntRect(2, 6, 8, 3)); // an odd height 3 keeps a margin of 5
    // Cells up to 3 / 2 rows below the bounds can be drawn into them.
    ASSERT_EQ(map->ProjectedCellsInBounds().size(), 90u);
    // The 90 cells are 10 columns by 9 rows: rows 1 to 8 of the bounds and one more, since 3 / 2
    // rounds down to 1.
    EXPECT_EQ(map->ProjectedCellsInBounds().front(), MapCoord(1, 1));
    EXPECT_EQ(map->ProjectedCellsInBounds().back(), MapCoord(10, 9));

    TestMapContent diamond("Type: Diamond\nMaximumTerrainHeight: 4\n");
    auto other = GridMap::CreateBlank(diamond, diamond.tileSet, 12, 10);
    other->SetBounds({1, 1}, {10, 8});
    // On the diamond grid a column is 1448 units wide and a row 724 high.
    EXPECT_EQ(other->TopLeftBound(), Int3Position(1448, 724, 0));
    EXPECT_EQ(other->BottomRightBound(), Int3Position(14479, 6515, 0));
    // One column goes from each side, so x moves from 1 to 2 and the width drops from 10 to 8. The
    // margin of 4 goes from the top alone: y becomes 1 + 4 = 5 and the height 8 - 4 = 4, with the
    // lower edge unmoved.
    EXPECT_EQ(other->InnerBounds(), IntRect(2, 5, 8, 4));
    EXPECT_EQ(other->ProjectedCellsInBounds().back(), MapCoord(10, 9)); // clamped into the grid
}

// Resize has to carry over the old cells, fill the added ones and keep the layers linked. The
// links show only when a cell changes afterwards, hence the changes at the end.
TEST(GridMap, ResizeKeepsTheLayersConsistent) {
    TestMapContent content("MaximumTerrainHeight: 2\n");
    CellData data;
    data.tileOf = [](int32_t u, int32_t v) { return TerrainTileRef(1, static_cast<uint8_t>(u + v)); };
    data.heightOf = [](int32_t u, int32_t) { return static_cast<uint8_t>(u % 3); };
    auto map = LoadTestMap(content, 8, 6, "0,0,8,6", data);
    map->Resize(20, 12);
    EXPECT_EQ(map->Size(), Int2Pair(20, 12));
    // The old bounds are not kept. The new ones leave a border one cell wide, so 20 x 12 becomes
    // 18 x 10 starting at (1, 1).
    EXPECT_EQ(map->Bounds(), IntRect(1, 1, 18, 10));
    EXPECT_EQ(map->AllCells().MapBottomRight(), MapCoord(19, 11));
    // An old cell keeps its index 7 + 5 = 12; the added cell checked next gets the default tile.
    EXPECT_EQ(map->Tiles()[MapCoord(7, 5)], TerrainTileRef(1, 12));
    EXPECT_EQ(map->Tiles()[MapCoord(15, 10)], TerrainTileRef(1, 0));
    EXPECT_EQ(map->Heights()[MapCoord(2, 2)], 2);
    EXPECT_EQ(map->CustomTerrain()[MapCoord(19, 11)], 255);

    // The new layers still keep each other up to date.
    EXPECT_EQ(map->TerrainTypeIndexOfCell(PackedCell(15, 10)), 0);
    // The terrain type has just been read as 0, so if that read left a remembered value, this
    // change has to drop it or the second read would still give 0.
    map->Tiles().Set(MapCoord(15, 10), TerrainTileRef(2, 3));
    EXPECT_EQ(map->Ramps()[MapCoord(15, 10)], 3);
    EXPECT_EQ(map->TerrainTypeIndexOfCell(PackedCell(15, 10)), 1);
    map->Heights().Set(MapCoord(15, 10), 2);
    // Height 2 moves the cell two rows up in the projection, from row 10 to row 8.
    EXPECT_EQ(
        std::vector<ProjectedMapCoord>(map->ProjectedCellsAt({15, 10}).begin(), map->ProjectedCellsAt({15, 10}).end()),
        std::vector<ProjectedMapCoord>{ProjectedMapCoord(15, 8)});
    EXPECT_THROW(map->Resize(1, 0), ArgumentOutOfRangeError);
}

TEST(GridMap, ChangesKeepRampsAndTerrainTypesUpToDate) {
    TestMapContent content("MaximumTerrainHeight: 2\n");
    auto map = GridMap::CreateBlank(content, content.tileSet, 6, 6);
    map->SetBounds({0, 0}, {5, 5});
    EXPECT_EQ(map->TerrainTypeIndexOfCell(PackedCell(2, 3)), 0);
    // On a rectangular grid PackedCell(2, 3) and MapCoord(2, 3) name the same cell, so a write
    // through one is seen through the other.
    map->Tiles().Set(PackedCell(2, 3), TerrainTileRef(2, 7));
    EXPECT_EQ(map->Ramps()[MapCoord(2, 3)], 7);
    EXPECT_EQ(map->TerrainTypeIndexOfCell(PackedCell(2, 3)), 1);
    map->CustomTerrain().Set(MapCoord(2, 3), 4);
    // Custom terrain takes precedence over the tile, which alone would give 1.
    EXPECT_EQ(map->TerrainTypeIndexOfCell(PackedCell(2, 3)), 4);
    // The tile is stored; the ramp handler then finds no information for it.
    EXPECT_THROW(map->Tiles().Set(PackedCell(1, 1), TerrainTileRef(7, 7)), KeyNotFoundError);
    // Unlike a load, a later Set does not replace an unknown tile. The reference stays in the
    // layer, and the terrain lookup for that cell throws as well.
    EXPECT_EQ(map->Tiles()[PackedCell(1, 1)], TerrainTileRef(7, 7));
    EXPECT_THROW(map->TerrainTypeIndexOfCell(PackedCell(1, 1)), KeyNotFoundError);
    // Rows run from 0 to 5, so row 6 is the first one outside the grid.
    EXPECT_THROW(map->TerrainTypeIndexOfCell(PackedCell(0, 6)), IndexOutOfRangeError);
}

// Recognises nothing: the file system below only mounts packages.
class NoLoader final : public PackageLoader {
public:
    bool TryParsePackage(std::unique_ptr<Stream>&, std::string_view, ContentFileSystem*,
                         std::shared_ptr<ContentPackage>&) override {
        return false;
    }
};

// Takes ownership of the stream and turns its bytes into characters one for one, without decoding.
std::string ReadAll(std::unique_ptr<Stream> stream) {
    std::vector<uint8_t> bytes = ReadAllBytes(std::move(stream));
    return std::string(bytes.begin(), bytes.end());
}

// A plain name is looked up in the map's package first and then in the file system. A name with a
// mount prefix goes straight to that mount.
TEST(GridMap, OpensNamesInItsOwnPackageFirst) {
    // Declared before the content, which receives its address, so that it is destroyed after it.
    ContentFileSystem fileSystem("game", nullptr, {});
    // Both packages hold a.txt but only this one holds b.txt, so the text that comes back tells
    // which package answered.
    auto other = Testing::Package("other", {{"a.txt", "from the content"}, {"b.txt", "only there"}});
    fileSystem.Mount(other, "extra");
    TestMapContent content("", &fileSystem);
    auto package = MapPackage(MapText(4, 3, "0,0,4,3"), Format2Bytes(4, 3, CellData{}));
    package->Update("a.txt", Testing::Bytes("from the map"));
    package->Update("extra|a.txt", Testing::Bytes("never read"));
    auto map = GridMap::Load(content, package);

    EXPECT_EQ(ReadAll(map->OpenFile("a.txt")), "from the map");
    EXPECT_EQ(ReadAll(map->OpenFile("b.txt")), "only there");
    // The map's package has an entry under this full name too; the prefix has to win over it.
    EXPECT_EQ(ReadAll(map->OpenFile("extra|a.txt")), "from the content");
    // For the same missing name OpenFile throws, while TryOpenFile reports false.
    EXPECT_THROW(map->OpenFile("none.txt"), FileNotFoundError);
    std::unique_ptr<Stream> stream;
    EXPECT_FALSE(map->TryOpenFile("none.txt", stream));
    EXPECT_TRUE(map->FileExists("a.txt"));
    EXPECT_TRUE(map->FileExists("b.txt"));
    EXPECT_FALSE(map->FileExists("none.txt"));
    EXPECT_FALSE(map->IsExternalFile("a.txt"));
    EXPECT_TRUE(map->IsExternalFile("extra|a.txt"));
    // The file system was built with the name "game", and that prefix does not count as external,
    // unlike the mount "extra".
    EXPECT_FALSE(map->IsExternalFile("game|a.txt"));
    std::shared_ptr<ContentPackage> holder;
    std::string name;
    ASSERT_TRUE(map->TryGetPackageFile("extra|b.txt", holder, name));
    // The caller gets the mounted package object itself, and the name without its prefix.
    EXPECT_EQ(holder, other);
    EXPECT_EQ(name, "b.txt");
    fileSystem.Dispose();
}

} // namespace GridMapTests
} // namespace Veltor
