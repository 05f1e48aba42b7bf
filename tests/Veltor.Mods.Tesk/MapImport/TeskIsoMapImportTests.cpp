/*
 * Exercises the import of isometric legacy maps, from decoding single chunks up to the finished
 * package. Helpers build the packs in memory; the fixture either writes a map file, runs the
 * command and loads the zip back, or uses NewMap to give single import steps a context and a blank
 * map. Expected positions follow two conversions: legacy (rx, ry) on a map w wide becomes diamond
 * (rx - ry + w - 1, rx + ry - w - 1), and diamond (x, y) is stored at column 1 + x / 2, row 16 +
 * y.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Maps/IsoMapImporter.h"
#include "Veltor.Mods.Tesk/UtilityCommands/TeskIsoMapImportCommand.h"

#include "Veltor.Game/Content/Zip/WritableZipPackage.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/LegacyFormats/CommandLz.h"
#include "Veltor.Mods.Common/LegacyFormats/LzoBlock.h"
#include "Veltor.Mods.Common/Migration/IniFile.h"
#include "Veltor.Mods.Common/Tooling/Commands/SampleCommandFixture.h"

#include "TestSupport/Files/LegacyMapPacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {
namespace {

using Common::IniFile;
using ::Veltor::Testing::CommandLzChunks;
using ::Veltor::Testing::LzoChunks;
using ::Veltor::Testing::LzoCompress;
using ::Veltor::Testing::PackSection;
using ::Veltor::Testing::TileRecord;
using ::Veltor::Testing::TileRecords;

// Test bytes that climb by one or two and wrap at 256. The pattern repeats after 1280 bytes (1280
// * 7 / 5 = 7 * 256), and no chunk size used below is a multiple of that, so a chunk decoded to
// the wrong place shows up in a comparison.
std::vector<uint8_t> Counting(std::size_t count) {
    std::vector<uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i * 7 / 5);
    return bytes;
}

// Builds both overlay sections at full pack size, since the importer wants the pair. Cells not
// listed hold NoOverlay, and the indexes must lie below PackSize.
std::string OverlaySections(std::span<const std::pair<int32_t, uint8_t>> types) {
    std::vector<uint8_t> typePack(Common::IsoMapImporter::PackSize, Common::IsoMapImporter::NoOverlay);
    for (const auto& [index, type] : types) typePack[index] = type;
    // The data byte is 3 for the whole pack, and it returns as the density of a resource overlay.
    const std::vector<uint8_t> dataPack(Common::IsoMapImporter::PackSize, 3);
    return PackSection(Common::IsoMapImporter::OverlayPackSection, CommandLzChunks(typePack, 8192)) +
           PackSection(Common::IsoMapImporter::OverlayDataSection, CommandLzChunks(dataPack, 8192));
}

// The text is copied into the stream, so a temporary string may be passed.
IniFile Ini(std::string_view text) {
    return IniFile(std::make_unique<MemoryStream>(std::vector<uint8_t>(text.begin(), text.end()), false));
}

// Gives one line per definition, with the init values in their stored order, so a comparison also
// fixes the order of entities and of their values.
std::vector<std::string> EntityLines(const GridMap& map) {
    std::vector<std::string> lines;
    for (const TextEntry& entry : map.EntityEntries.Entries()) {
        std::string line = fmt::format("{}={}", entry.Key().View(), entry.Node().Value().View());
        for (const TextEntry& init : entry.Node().Children())
            line += fmt::format(" {}:{}", init.Key().View(), init.Node().Value().View());
        lines.push_back(line);
    }
    return lines;
}

// The cell comes from the map's own grid type, because storage coordinates and cells are not the
// same numbers on an isometric grid.
std::string CellText(const GridMap& map, MapCoord coord) { return coord.ToCell(map.GridTypeValue()).ToString(); }

class IsoMapImportTest : public Common::Testing::SampleCommandFixture {
protected:
    // Makes a blank map with the border the importer expects: a legacy 1 x 1 map becomes 3 x 22.
    // The legacy size passed to an import step must be the one given here, since the width enters
    // the conversion of coordinates.
    std::unique_ptr<GridMap> NewMap(int32_t legacyWidth, int32_t legacyHeight) {
        // Steps called outside a run get no context from the command line, so it is set here.
        command.UseContext(&Utility());
        auto rules = std::dynamic_pointer_cast<const RuleSet>(Content().LazyValueA());
        const std::shared_ptr<const MapTileSet>& tileSet = *rules->TileSets(Content())->Find("sample");
        return GridMap::CreateBlank(Content(), *tileSet, legacyWidth + 2, 2 * legacyHeight + 20);
    }
    // The map file in the work directory: basic and map sections of that
    // legacy size, then `rest`.
    std::filesystem::path WriteMap(std::string_view name, int32_t width, int32_t height, std::string_view rest,
                                   std::string_view localSize = "0,0,1,4") {
        const std::filesystem::path path = WorkDirectory() / name;
        ::Veltor::Testing::WriteFileText(
            path, fmt::format("[Basic]\nName=Title of {}\n[Map]\nTheater=sample\nSize=0,0,{},{}\nLocalSize={}\n{}",
                              name, width, height, localSize, rest));
        return path;
    }
    int Import(const std::filesystem::path& path) {
        // The command's own name is the first argument, as it would be on the command line.
        return RunCommand(command, {std::string(TeskIsoMapImportCommand::CommandName), path.string()});
    }
    // Reads the package back from disk, so the checks cover what was written and not what the
    // importer held in memory.
    std::unique_ptr<GridMap> LoadOutput(const std::string& name) {
        auto package = std::make_shared<WritableZipPackage>(WorkDirectory() / name, false);
        return GridMap::Load(Content(), package);
    }

    // The test framework makes a new fixture for each test, so a test may change the command's
    // tables without affecting the others.
    TeskIsoMapImportCommand command;
};

TEST(IsoMapChunks, LzoChunksMoveByTheDecodedLength) {
    // 5000 bytes in chunks of 2048 make three chunks, the last of 904 bytes.
    const std::vector<uint8_t> bytes = Counting(5000);
    std::vector<uint8_t> output(5000);
    Common::IsoMapImporter::UnpackLzoChunks(LzoChunks(bytes, 2048), output);
    EXPECT_EQ(output, bytes);

    // Headers that claim more than a chunk holds change nothing: the
    // decoder's count places the next chunk.
    std::fill(output.begin(), output.end(), 0);
    // The third argument is the decoded length written into the headers. If that number placed the
    // chunks, the second would start at 4000 instead of 2048.
    Common::IsoMapImporter::UnpackLzoChunks(LzoChunks(bytes, 2048, 4000), output);
    EXPECT_EQ(output, bytes);

    std::vector<uint8_t> none;
    // With no room in the destination nothing is decoded, although chunks are waiting, and that is
    // no error.
    Common::IsoMapImporter::UnpackLzoChunks(LzoChunks(bytes, 2048), none);
}

TEST(IsoMapChunks, BrokenLzoChunksAreDataErrors) {
    const std::vector<uint8_t> good = LzoChunks(Counting(3000), 1024);
    std::vector<uint8_t> corrupt = good;
    // The first four bytes are the chunk header, so the damage starts at the coded data and the
    // stated lengths stay intact.
    std::fill(corrupt.begin() + 4, corrupt.begin() + 12, uint8_t{0xFF});
    std::vector<uint8_t> cutHeader = good;
    // Two bytes are too few for another header.
    cutHeader.insert(cutHeader.end(), {1, 0});
    std::vector<uint8_t> cutBlock(good.begin(), good.end() - 3);
    std::vector<uint8_t> small(2000);
    // The destination is ten bytes longer than the data. Were it exactly 3000, it would be full
    // after the last good chunk and the two stray bytes would never be reached.
    std::vector<uint8_t> output(3000 + 10);
    for (const std::vector<uint8_t>* packed : {&corrupt, &cutHeader, &cutBlock})
        EXPECT_THROW(Common::IsoMapImporter::UnpackLzoChunks(*packed, output), InvalidDataError);
    // More output than the destination holds is refused, never written.
    EXPECT_THROW(Common::DecodeLzoBlock(LzoCompress(Counting(3000)), 0,
                                        static_cast<int32_t>(LzoCompress(Counting(3000)).size()), small, 0),
                 InvalidDataError);
}

TEST(IsoMapChunks, CommandLzChunksKeepExactlyTheStatedBytes) {
    const std::vector<uint8_t> bytes = Counting(3000);
    std::vector<uint8_t> output(3000);
    // The scratch buffer starts with a recognisable filler, so leftovers from it would show in the
    // output.
    std::vector<uint8_t> scratch(4096, 0xEE);
    Common::IsoMapImporter::UnpackCommandLzChunks(CommandLzChunks(bytes, 1000), output, scratch);
    EXPECT_EQ(output, bytes);

    std::vector<uint8_t> shortDecode = CommandLzChunks(bytes, 1000);
    // Bytes 2 and 3 of a header hold the decoded length, low byte first: 0x03E9 is 1001.
    shortDecode[2] = 0xE9; // states 1001 bytes for a chunk of 1000
    shortDecode[3] = 0x03;
    // 1400 + 1400 + 700 bytes cross the end of 3000.
    std::vector<uint8_t> overrun = CommandLzChunks(Counting(3500), 1400);
    // The chunks yield 2000 of the 3000 bytes wanted, so the reader looks for a third header where
    // the data has ended.
    std::vector<uint8_t> headerPastEnd = CommandLzChunks(Counting(2000), 1000);
    std::vector<uint8_t> cutChunk = CommandLzChunks(bytes, 1000);
    cutChunk.resize(cutChunk.size() - 5);
    for (const std::vector<uint8_t>* packed : {&shortDecode, &overrun, &headerPastEnd, &cutChunk}) {
        // Each case gets its own destination, as a failed decode may have filled part of it.
        std::vector<uint8_t> target(3000);
        EXPECT_THROW(Common::IsoMapImporter::UnpackCommandLzChunks(*packed, target, scratch), InvalidDataError);
    }
}

TEST(IsoMapCoordinates, DefaultBorderPlacesDiamondPositions) {
    TeskIsoMapImportCommand command;
    EXPECT_EQ(command.MapBorder().Top, 16);
    EXPECT_EQ(command.BoundsTrim(), (std::pair<int32_t, int32_t>(0, 6)));
    // The negative pair pins down the rounding: -3 / 2 truncates to -1, so (-3, -2) lands at
    // column 0, row 14.
    const std::pair<int32_t, int32_t> positions[] = {{0, 0}, {5, 3}, {-3, -2}, {8, 40}};
    for (const auto& [x, y] : positions)
        EXPECT_EQ(command.IsoToCell(x, y), MapCoord(1 + x / 2, 16 + y)) << x << "," << y;
    // On a map four wide, (3, 1) becomes x = 3 - 1 + 3 = 5 and y = 3 + 1 - 5 = -1.
    EXPECT_EQ(command.LegacyIsoToCell(3, 1, 4), command.IsoToCell(5, -1));
}

TEST_F(IsoMapImportTest, OneCellMapIsImportedIntoAPackageNamedAfterTheFile) {
    // The fields are rx, ry, template, index within the template, and height.
    const TileRecord record{1, 1, 2, 0, 0};
    const std::string rest =
        PackSection("TilePack", LzoChunks(TileRecords({&record, 1}), 64)) + OverlaySections({}) + "[Lighting]\n";
    // The empty [Lighting] section is needed, because an import without one fails.
    const std::filesystem::path path = WriteMap("tiny.map", 1, 1, rest);
    ASSERT_EQ(Import(path), 0) << (Lines().empty() ? "" : Lines().back());
    ASSERT_FALSE(Lines().empty());
    // The package takes the map file's name with its ending replaced by .zip. Only the last line
    // is compared, so earlier messages would not matter.
    EXPECT_EQ(Lines().back(), "tiny.zip written.");
    EXPECT_FALSE(std::filesystem::exists(WorkDirectory() / "tiny.zip.partial"));

    std::unique_ptr<GridMap> map = LoadOutput("tiny.zip");
    // The border adds two columns and twenty rows: 1 + 2 = 3 and 2 * 1 + 20 = 22.
    EXPECT_EQ(map->Size(), (Int2Pair{3, 22}));
    EXPECT_EQ(map->Title, "Title of tiny.map");
    // (1, 1) of a map one cell wide is diamond position (0, 0).
    EXPECT_EQ(map->Tiles()[MapCoord(1, 16)], TerrainTileRef(2, 0));
    // Columns x + 1 .. x + w, rows 2y + 16 .. 2y + 2h + 9: a flat map
    // gets no allowance.
    EXPECT_EQ(map->Bounds(), IntRect(1, 16, 1, 2));
}

// The fuzz target's seed: a one-cell map with an object, a spawn point and
// a lighting level, its packs coded by hand.
TEST_F(IsoMapImportTest, FuzzSeedMapImportsWithItsEntitiesAndParticipants) {
    const std::filesystem::path path = WorkDirectory() / "seed.map";
    std::filesystem::copy_file(
        std::filesystem::path(VELTOR_SOURCE_DIR) / "fuzz" / "corpus" / "IsoMapImport" / "one-cell", path);
    ASSERT_EQ(Import(path), 0) << (Lines().empty() ? "" : Lines().back());
    std::unique_ptr<GridMap> map = LoadOutput("seed.zip");
    std::vector<std::string> types;
    for (const TextEntry& entry : map->EntityEntries.Entries()) types.emplace_back(entry.Node().Value().View());
    // Objects come before waypoints, so the scout is listed ahead of the spawn point.
    EXPECT_EQ(types, (std::vector<std::string>{"crimson-scout", "spawnpoint"}));
    std::vector<std::string> players;
    for (const TextEntry& entry : map->FirstEntryList.Entries()) players.emplace_back(entry.Key().View());
    EXPECT_NE(std::find(players.begin(), players.end(), "PlayerReference@Multi0"), players.end());
    // The seed has a single spawn point, and the numbered players end at Multi0.
    EXPECT_EQ(std::find(players.begin(), players.end(), "PlayerReference@Multi1"), players.end());
}

TEST_F(IsoMapImportTest, FailedImportsWriteNoPackage) {
    const TileRecord record{1, 1, 2, 0, 0};
    const std::string tiles = PackSection("TilePack", LzoChunks(TileRecords({&record, 1}), 64));
    std::vector<uint8_t> corruptChunks = LzoChunks(TileRecords({&record, 1}), 64);
    // Byte 4 is the first coded byte behind the four-byte header.
    corruptChunks[4] = 0xFF;
    // Each entry lacks or damages one section and keeps the others whole, so the failure can be
    // traced to that section.
    const std::string cases[] = {
        OverlaySections({}) + "[Lighting]\n",                                          // no tile pack
        "[TilePack]\n1=@@@@\n" + OverlaySections({}) + "[Lighting]\n",                 // bad base64
        PackSection("TilePack", corruptChunks) + OverlaySections({}) + "[Lighting]\n", // corrupt chunk
        tiles + "[Lighting]\n",                                                        // no overlay packs
        tiles + OverlaySections({}),                                                   // no lighting
    };
    // An existing package stays as it was.
    ::Veltor::Testing::WriteFileText(WorkDirectory() / "broken.zip", "old");
    for (const std::string& rest : cases) {
        ClearLines();
        // The start of the text is printed on failure, as that is what tells the cases apart.
        EXPECT_EQ(Import(WriteMap("broken.map", 1, 1, rest)), 1) << rest.substr(0, 40);
        ASSERT_EQ(Lines().size(), 1u);
        EXPECT_TRUE(Lines()[0].starts_with("The map was not imported: ")) << Lines()[0];
        // The old content must survive, so the importer may not touch the final name before the
        // whole import has succeeded.
        EXPECT_EQ(::Veltor::Testing::ReadFileText(WorkDirectory() / "broken.zip"), "old");
        EXPECT_FALSE(std::filesystem::exists(WorkDirectory() / "broken.zip.partial"));
    }
}

TEST_F(IsoMapImportTest, LegacySizesOutsideThePacksAreRefusedBeforeAllocating) {
    // 513 is one past the limit. The last pair would overflow 32 bits in 2 * height + 20, so the
    // size has to be checked before the map's dimensions are worked out.
    for (std::string_view size : {"0,0,0,1", "0,0,1,0", "0,0,513,1", "0,0,1,-5", "0,0,2147483647,2147483647"}) {
        ClearLines();
        const std::filesystem::path path = WorkDirectory() / "huge.map";
        ::Veltor::Testing::WriteFileText(path, fmt::format("[Basic]\n[Map]\nTheater=sample\nSize={}\n", size));
        // The file has no packs at all, yet the message is about the size, which shows that this
        // check comes first.
        EXPECT_EQ(Import(path), 1) << size;
        ASSERT_EQ(Lines().size(), 1u);
        EXPECT_NE(Lines()[0].find("lies outside 1 x 1 to 512 x 512"), std::string::npos) << Lines()[0];
    }
}

TEST_F(IsoMapImportTest, TileRecordsStoreKnownTilesAndHeights) {
    std::unique_ptr<GridMap> map = NewMap(4, 3);
    // (4, 3) and (3, 3) on a map four wide are diamond positions (4, 2) and
    // (3, 1); template 999 is unknown; (60000, 0) lies off the map.
    const TileRecord records[] = {{4, 3, 2, 0, 3}, {3, 3, 999, 5, 2}, {60000, 0, 2, 0, 1}};
    std::vector<uint8_t> bytes = TileRecords(records);
    // A legacy map of 4 by 3 has (2 * 4 - 1) * 3 = 21 tile records of 11 bytes. Resizing fills the
    // records not given with zeros and adds four bytes at the end, 235 in all.
    bytes.resize(((2 * 4 - 1) * 3) * 11 + 4);
    const IniFile ini = Ini(PackSection("TilePack", LzoChunks(bytes, 100)));
    command.ImportTiles(*map, ini, {4, 3});
    // Diamond (4, 2) is stored at column 1 + 4 / 2 = 3, row 16 + 2 = 18.
    EXPECT_EQ(map->Tiles()[MapCoord(3, 18)], TerrainTileRef(2, 0));
    EXPECT_EQ(map->Heights()[MapCoord(3, 18)], 3);
    // The unknown template leaves the blank tile in place, but the height of its record is still
    // stored.
    EXPECT_EQ(map->Tiles()[MapCoord(2, 17)], TerrainTileRef(0, 0));
    EXPECT_EQ(map->Heights()[MapCoord(2, 17)], 2);
}

TEST_F(IsoMapImportTest, ObjectSectionsBuildDefinitions) {
    std::unique_ptr<GridMap> map = NewMap(4, 3);
    // The table's key is in lower case, and LEGACY-SCOUT below must still match it, so names are
    // lowered before the lookup.
    command.EntityRenameTable = {{"legacy-scout", "crimson-scout"}};
    // Names in this list become Creeps; the other unknown owners in the sections below become
    // Neutral.
    command.AlternativeOwnerList[0] = "Hostiles";
    // rx 3, ry 3 on a map four wide: diamond (3, 1), storage (2, 17).
    const IniFile ini = Ini("[Units]\n"
                            "0=Hostiles,LEGACY-SCOUT,256,3,3,0\n"
                            "1=Others,legacy-scout,128,3,3,224\n"
                            "2=Others,Nonesuch,-1,3,3,0\n"
                            "3=Others,legacy-scout,-1,900,900,0\n"
                            "[Infantry]\n"
                            "0=A,legacy-scout,256,3,3,0,x,0\n"
                            "1=A,legacy-scout,256,3,3,2,x,0\n"
                            "2=A,legacy-scout,256,3,3,5,x,0\n");
    command.ImportObjectSection(*map, ini, "Units", {4, 3});
    // The text has no Aircraft section, which counts as an empty one and is no error.
    command.ImportObjectSection(*map, ini, "Aircraft", {4, 3});
    command.ImportObjectSection(*map, ini, "Infantry", {4, 3});
    // The numbers in the expected lines: strength 128 of 256 is Health 50, while full strength is
    // left out. Legacy facing 0 becomes 896 and 224 becomes 0. For infantry, position 2 gives Slot
    // 3, while 0 and 5 give no slot.
    const std::string cell = CellText(*map, MapCoord(2, 17));
    EXPECT_EQ(EntityLines(*map),
              (std::vector<std::string>{
                  fmt::format("Entity0=crimson-scout Location:{} Owner:Creeps Facing:896 State:2", cell),
                  fmt::format("Entity1=crimson-scout Location:{} Owner:Neutral Health:50 Facing:0 State:2", cell),
                  fmt::format("Entity2=crimson-scout Location:{} Owner:Neutral Facing:896 State:2", cell),
                  fmt::format("Entity3=crimson-scout Location:{} Owner:Neutral Slot:3 Facing:896 State:2", cell),
                  fmt::format("Entity4=crimson-scout Location:{} Owner:Neutral Facing:896 State:2", cell),
              }));
    // The two skipped units used up no entity numbers: the infantry above continue at Entity2.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Unknown entity type 'nonesuch' skipped.",
                                                 "The object 'crimson-scout' at 900,900 lies outside the map; "
                                                 "skipped."}));
    // The entry ends after the x coordinate, so reading y runs past its fields.
    EXPECT_THROW(command.ImportObjectSection(*map, Ini("[Units]\n0=A,b,256,3\n"), "Units", {4, 3}),
                 IndexOutOfRangeError);
    // The type b is unknown too, yet the strength that is not a number is what counts: fields are
    // parsed before the type is looked up.
    EXPECT_THROW(command.ImportObjectSection(*map, Ini("[Units]\n0=A,b,x,3,3,0\n"), "Units", {4, 3}), FormatError);
}

TEST_F(IsoMapImportTest, HealthBelowZeroTruncatesTowardZero) {
    std::unique_ptr<GridMap> map = NewMap(4, 3);
    command.EntityRenameTable = {{"s", "crimson-scout"}};
    // The strength -1 scales to -100 / 256, which truncates to 0; rounding down would give -1.
    command.ImportObjectSection(*map, Ini("[Units]\n0=A,s,-1,3,3,0\n"), "Units", {4, 3});
    ASSERT_EQ(map->EntityEntries.Entries().size(), 1u);
    const TextEntry* health = map->EntityEntries.Entries()[0].Node().EntryWithKey("Health");
    ASSERT_NE(health, nullptr);
    // A health of zero is written out, unlike full health, which has no entry.
    EXPECT_EQ(health->Node().Value().View(), "0");
}

TEST_F(IsoMapImportTest, WaypointsAndTerrainObjects) {
    std::unique_ptr<GridMap> map = NewMap(4, 3);
    // 3003 is rx 3, ry 3.
    command.ImportWaypoints(*map, Ini("[Waypoints]\n7=3003\n8=3003\nname=3003\n-2=3003\n"), {4, 3});
    std::vector<std::string> types;
    for (const TextEntry& entry : map->EntityEntries.Entries()) types.emplace_back(entry.Node().Value().View());
    EXPECT_EQ(types, (std::vector<std::string>{"spawnpoint", "waypoint", "waypoint", "spawnpoint"}));

    // A position off the map and one that is not a number both end the import; the kind of
    // exception is left open.
    for (std::string_view text : {"[Waypoints]\n1=900900\n", "[Waypoints]\n1=x\n"})
        EXPECT_ANY_THROW(command.ImportWaypoints(*map, Ini(text), {4, 3})) << text;
    try {
        // The type is unknown as well, but the position is checked first, and the message has to
        // name it so that the entry can be found in the map.
        command.ImportTerrainObjects(*map, Ini("[Terrain]\n900900=tree\n"), {4, 3});
        ADD_FAILURE();
    } catch (const InvalidDataError& error) {
        EXPECT_NE(std::string(error.what()).find("900900"), std::string::npos) << error.what();
    }
    // With a valid position the unknown type costs only a message, and its name is printed in
    // lower case.
    command.ImportTerrainObjects(*map, Ini("[Terrain]\n3003=TREE\n"), {4, 3});
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Unknown entity type 'tree' skipped."}));
    // These are the four waypoints from above; the failed calls and the skipped tree added
    // nothing.
    EXPECT_EQ(map->EntityEntries.Entries().size(), 4u);
}

TEST_F(IsoMapImportTest, OverlayHooksFollowTheTables) {
    std::unique_ptr<GridMap> map = NewMap(4, 3);
    // The grid gives each cell its index in the overlay pack, with -1 for none. A neighbour's type
    // is thus found in two steps, from cell to index and from index to type.
    CellValueGrid<int32_t> grid(*map);
    grid.Fill(-1);
    std::vector<uint8_t> types(Common::IsoMapImporter::PackSize, Common::IsoMapImporter::NoOverlay);
    const PackedCell c(2, 20);
    // Sets both halves of that lookup, since one without the other would not make the overlay
    // visible.
    const auto place = [&](CellOffset offset, int32_t index, uint8_t type) {
        grid.Set(c + offset, index);
        types[index] = type;
    };
    // Keeps three results apart: "unclaimed" when the tables do not know the type, "none" when
    // they do but this cell makes no entity, and otherwise the entity's type with its first init
    // value, the location.
    const auto entityAt = [&](CellOffset offset, uint8_t type) -> std::string {
        std::unique_ptr<EntityInitValues> definition;
        if (!command.TryCreateOverlayEntity(c + offset, types, grid, type, definition)) return "unclaimed";
        if (definition == nullptr) return "none";
        // The saved entries are a temporary, so the value is copied into the string within the
        // same expression.
        return definition->TypeName + " " + std::string(definition->Save().Children()[0].Node().Value().View());
    };
    // A bridge of height 3 makes its entity on its last cell only.
    place({0, 0}, 10, 74);
    place({0, 1}, 11, 75);
    place({0, 2}, 12, 76);
    EXPECT_EQ(entityAt({0, 0}, 74), "none");
    EXPECT_EQ(entityAt({0, 1}, 75), "none");
    // Types 74, 75 and 76 count as parts of one bridge, and the cell at offset (0, 2) has no
    // further part after it.
    EXPECT_EQ(entityAt({0, 2}, 76), "long-bridge-a " + (c + CellOffset(0, 2)).ToString());
    // Type 167 stands one cell further in both directions.
    EXPECT_EQ(entityAt({5, 5}, 167), "track-end " + (c + CellOffset(6, 6)).ToString());
    // Type 178 is known but makes nothing, whereas 200 is not in the tables and is left for the
    // caller to handle.
    EXPECT_EQ(entityAt({0, 0}, 178), "none");
    EXPECT_EQ(entityAt({0, 0}, 200), "unclaimed");

    // Damage states: 8 -> 50 %, 16 -> 25 %, 1 -> nothing.
    const std::pair<uint8_t, std::string_view> damages[] = {{78, "50"}, {81, "25"}, {74, ""}};
    for (const auto& [type, health] : damages) {
        EntityInitValues definition("x");
        // The result is true for type 74 as well, although no health is added for it.
        EXPECT_TRUE(command.AddOverlayDamage(type, definition));
        // The saved entries are kept in a variable because the pointer taken next points into
        // them.
        const auto saved = definition.Save();
        const TextEntry* entry = saved.EntryWithKey("Health");
        EXPECT_EQ(entry == nullptr ? "" : entry->Node().Value().View(), health) << int{type};
    }
    CellResource resource;
    // The data byte 9 is taken over as the density.
    EXPECT_TRUE(command.TryGetOverlayResource(126, 9, resource));
    EXPECT_EQ(resource, CellResource(3, 9));
    EXPECT_FALSE(command.TryGetOverlayResource(0, 9, resource));
}

TEST_F(IsoMapImportTest, FootprintNeighboursOffTheGridAreNotTheSameOverlay) {
    std::unique_ptr<GridMap> map = NewMap(1, 1);
    CellValueGrid<int32_t> grid(*map);
    grid.Fill(-1);
    std::vector<uint8_t> types(Common::IsoMapImporter::PackSize, Common::IsoMapImporter::NoOverlay);
    // The last storage cell has neighbours outside the grid, which the search for further parts of
    // the footprint must not read.
    const PackedCell corner = MapCoord(map->Width() - 1, map->Height() - 1).ToCell(map->GridTypeValue());
    grid.Set(corner, 5);
    types[5] = 83;
    std::unique_ptr<EntityInitValues> definition;
    EXPECT_TRUE(command.TryCreateOverlayEntity(corner, types, grid, 83, definition));
    // Neighbours outside count as a different overlay, so this cell is the last of its footprint
    // and makes the entity.
    EXPECT_NE(definition, nullptr);
    // A stored index beyond the pack is a data error, not a read past it.
    grid.Set(corner + CellOffset(-1, 0), Common::IsoMapImporter::PackSize);
    EXPECT_THROW(command.TryCreateOverlayEntity(corner + CellOffset(-2, 0), types, grid, 83, definition),
                 InvalidDataError);
}

TEST_F(IsoMapImportTest, OverlayPacksPlaceEntitiesAndResources) {
    std::unique_ptr<GridMap> map = NewMap(1, 1);
    // The map already has an Entity0, so the first imported overlay must take the next free
    // number.
    map->EntityEntries = TextEntryList(std::make_shared<const std::vector<TextEntry>>(
        std::vector<TextEntry>{TextEntry(SharedText("Entity0"), SharedText("waypoint"), SharedText())}));
    // The one legacy cell of a 1 x 1 map is pack index 513, at storage
    // (1, 16). Index 255 belongs to no cell of the map: it is never read.
    const std::pair<int32_t, uint8_t> overlays[] = {{513, 0}, {255, 2}};
    command.ImportOverlays(*map, Ini(OverlaySections(overlays)), {1, 1});
    EXPECT_EQ(EntityLines(*map), (std::vector<std::string>{"Entity0=waypoint",
                                                           fmt::format("Entity1=sandbag-wall Location:{} Owner:Neutral",
                                                                       CellText(*map, MapCoord(1, 16)))}));

    std::unique_ptr<GridMap> second = NewMap(1, 1);
    const std::pair<int32_t, uint8_t> resource[] = {{513, 110}};
    command.ImportOverlays(*second, Ini(OverlaySections(resource)), {1, 1});
    // The density 3 comes from the data pack that OverlaySections fills with that value.
    EXPECT_EQ(second->Resources()[MapCoord(1, 16)], CellResource(1, 3));

    const std::pair<int32_t, uint8_t> unknown[] = {{513, 250}};
    // An overlay that is neither entity nor resource is reported, and the import goes on.
    command.ImportOverlays(*second, Ini(OverlaySections(unknown)), {1, 1});
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           fmt::format("Unhandled overlay at {} of type 250.", CellText(*second, MapCoord(1, 16)))}));
}

TEST_F(IsoMapImportTest, LightingAndLightSourcesMergeIntoTheRules) {
    std::unique_ptr<GridMap> map = NewMap(1, 1);
    // Level 0.2 is stored as Intensity 0.8, a red value of 1.0 leaves no entry, and the control
    // character in the unknown key is printed as a question mark.
    command.ImportLighting(*map, Ini("[Lighting]\nLevel=0.2\nRed=1.0\nOdd\x01key=3\n"));
    // Stops the test here if no rules were written, since the next lines read through the optional
    // value.
    ASSERT_TRUE(map->SectionNode1.has_value());
    const TextEntry& world = map->SectionNode1->RequireEntry("World");
    const TextEntry& lighting = world.Node().RequireEntry("TerrainLighting");
    ASSERT_EQ(lighting.Node().Children().size(), 1u);
    EXPECT_EQ(lighting.Node().Children()[0].Key().View(), "Intensity");
    EXPECT_EQ(lighting.Node().Children()[0].Node().Value().View(), "0.8");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Unknown lighting key 'Odd?key' skipped."}));

    // The section names are taken from the command's own list, so the test follows changes to it.
    const std::string lamp = command.LightSourceTypeList[0];
    // The tint uses a decimal comma and must come out as 0.5. The second lamp has only a key that
    // the importer does not know.
    command.ImportLightSources(*map, Ini(fmt::format("[{}]\nLightVisibility=10\nLightRedTint=0,5\n[{}]\nOther=1\n",
                                                     lamp, command.LightSourceTypeList[1])));
    const TextEntry& source = map->SectionNode1->RequireEntry(lamp).Node().RequireEntry("TerrainLightSource");
    ASSERT_EQ(source.Node().Children().size(), 2u);
    EXPECT_EQ(source.Node().Children()[1].Key().View(), "RedTint");
    EXPECT_EQ(source.Node().Children()[1].Node().Value().View(), "0.5");
    // A lamp without a usable value gets no rules entry, not even an empty one.
    EXPECT_EQ(map->SectionNode1->EntryWithKey(command.LightSourceTypeList[1]), nullptr);
}

} // namespace
} // namespace Veltor::Tesk::Testing
