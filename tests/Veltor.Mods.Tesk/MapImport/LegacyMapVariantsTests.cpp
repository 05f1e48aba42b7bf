/*
 * Exercises the two legacy map converters, one that unpacks tiles and overlays from base64
 * sections of the ini and one that takes its tiles from a second file next to the ini. The helpers
 * below build packed blocks and a complete ini text; the fixture writes that into the work
 * directory, runs the converter as a command and loads the resulting zip back for comparison.
 * Tests that call a single import step first use GiveMap, because those steps write into the
 * converter's map. A failed conversion must end with result 1 and leave no package behind.
 */
#include "Veltor.Mods.Tesk/UtilityCommands/PackedSectionMapConverter.h"
#include "Veltor.Mods.Tesk/UtilityCommands/TileFileMapConverter.h"

#include "LegacyMapFixture.h"

#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Map/CellResource.h"
#include "Veltor.Game/Map/MapPlayerSet.h"
#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/LegacyFormats/CommandLz.h"
#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include "TestSupport/Files/LegacyMapPacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {
namespace {

using Packed = PackedSectionMapConverter;
using ::Veltor::Testing::PackSection;

// Our encoder's blocks: each 8192 bytes of the data (the last may be
// shorter) behind an int32 header giving its coded length, `flags` or-ed in.
std::vector<uint8_t> PackBlocks(std::span<const uint8_t> bytes, uint32_t flags = 0) {
    std::vector<uint8_t> packed;
    for (std::size_t at = 0; at < bytes.size(); at += Packed::BlockSize) {
        // The min keeps the last subspan inside the data: 9000 bytes give one block of 8192 and
        // one of 808.
        const std::vector<uint8_t> block =
            Common::EncodeCommandLz(bytes.subspan(at, std::min<std::size_t>(Packed::BlockSize, bytes.size() - at)));
        // The coded length sits in the low bits, so a flag must lie above them or it would change
        // the length that is read back.
        const uint32_t header = static_cast<uint32_t>(block.size()) | flags;
        // The header goes out lowest byte first: a length of 0x0102 becomes 02 01 00 00.
        for (int shift = 0; shift < 32; shift += 8) packed.push_back(static_cast<uint8_t>(header >> shift));
        packed.insert(packed.end(), block.begin(), block.end());
    }
    return packed;
}

// The packed variant's maps are 128 cells wide and high, and a cell's index is y * 128 + x, so
// index 129 is (1, 1).
constexpr std::size_t PackedCells = 128 * 128;

// Templates 1 to 3 scattered: a map of one tile compresses beyond what the
// package reader accepts of a file.
uint8_t TemplateAt(std::size_t cell) {
    // Built once from a fixed seed, so the packs and the expected values in the tests draw on the
    // same ids on each run. The unsigned arithmetic wraps, which is well defined.
    static const std::vector<uint8_t> templates = [] {
        std::vector<uint8_t> table(PackedCells);
        uint32_t state = 12345;
        for (uint8_t& id : table) {
            state = state * 1103515245u + 12345u;
            // The upper bits are used because the low bits of such a generator repeat after a
            // short period. The result is 1 to 3 and never 0, a template that the converter would
            // store as 255.
            id = static_cast<uint8_t>(1 + (state >> 16) % 3);
        }
        return table;
    }();
    return templates[cell];
}

// Overlays as given.
std::string PackedMapText(std::string_view format, std::span<const std::pair<int32_t, uint8_t>> overlays) {
    // The pack holds a 16-bit template per cell for the whole map, followed by a block of one
    // index byte per cell. That is 3 * 16384 = 49152 bytes, exactly six blocks of 8192, so
    // unpacking adds no padding.
    std::vector<uint8_t> tiles(PackedCells * 3, 0);
    // Only the low byte of the template is set, at 2 * i; the high byte and the index bytes stay
    // zero.
    for (std::size_t i = 0; i < PackedCells; ++i) tiles[2 * i] = TemplateAt(i);
    std::vector<uint8_t> overlayBytes(PackedCells, Packed::NoOverlay);
    // Indexes are used as they come, so callers must keep them below PackedCells.
    for (const auto& [index, overlay] : overlays) overlayBytes[index] = overlay;
    // The cell numbers decode by the width of 128: waypoint 129 is (1, 1), unit cell 300 = 2 * 128
    // + 44 is (44, 2), and structure cell 400 = 3 * 128 + 16 is (16, 3).
    return fmt::format("[Basic]\nName=Packed\nFormat={}\n[Map]\nTheater=LEGACYTS\nX=1\nY=1\nWidth=126\nHeight=126\n"
                       "[Waypoints]\n0=129\n[Units]\n0=Rebels,crimson-scout,256,300,0\n"
                       "[Structures]\n0=Guards,crimson-hq,256,400,0\n",
                       format) +
           PackSection(Packed::MapPackSection, PackBlocks(tiles)) +
           PackSection(Packed::OverlayPackSection, PackBlocks(overlayBytes));
}

class LegacyMapVariantsTest : public LegacyMapFixture {};

TEST_F(LegacyMapVariantsTest, APackedMapConvertsWithItsTilesOverlaysAndEntities) {
    // The indexes 1 to 7 are columns of row 0. Columns 1 and 2 become resources, columns 3, 4 and
    // 6 become entities, and columns 5 and 7 make no entity. Entity numbers then run on through
    // units, structures and waypoints.
    const std::pair<int32_t, uint8_t> overlays[] = {{1, 5}, {2, 12}, {3, 0}, {4, 24}, {5, 20}, {6, 23}, {7, 255}};
    Packed converter;
    ASSERT_EQ(Convert(converter, WriteMap("packed.ini", PackedMapText("1", overlays))), 0)
        << (Lines().empty() ? "" : Lines().back());
    // Version 1 is the other variant's: one warning, then the conversion.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"The legacy map format version 1 is that of the tile-file variant; "
                                                 "converting anyway.",
                                                 "packed.zip written."}));

    std::unique_ptr<GridMap> map = LoadOutput("packed.zip");
    EXPECT_EQ(map->Size(), (Int2Pair{128, 128}));
    EXPECT_EQ(map->Tiles()[MapCoord(5, 3)], TerrainTileRef(TemplateAt(3 * 128 + 5), 0));
    EXPECT_EQ(map->Tiles()[MapCoord(6, 3)], TerrainTileRef(TemplateAt(3 * 128 + 6), 0));
    EXPECT_EQ(map->Resources()[MapCoord(1, 0)], CellResource(1, 0));
    EXPECT_EQ(map->Resources()[MapCoord(2, 0)], CellResource(2, 3));
    // Overlay 0 makes an entity, so the resource layer stays empty at its cell.
    EXPECT_EQ(map->Resources()[MapCoord(3, 0)], CellResource(0, 0));
    // Overlay 24 is overlay 0 again; 20 makes nothing.
    EXPECT_EQ(EntityLines(*map),
              (std::vector<std::string>{fmt::format("Entity0=sandbags Location:{} Owner:Neutral", Cell(3, 0)),
                                        fmt::format("Entity1=sandbags Location:{} Owner:Neutral", Cell(4, 0)),
                                        fmt::format("Entity2=concrete-wall Location:{} Owner:Neutral", Cell(6, 0)),
                                        fmt::format("Entity3=crimson-scout Location:{} Owner:Rebels", Cell(44, 2)),
                                        fmt::format("Entity4=crimson-hq Location:{} Owner:Guards", Cell(16, 3)),
                                        fmt::format("Entity5=spawnpoint Location:{} Owner:Neutral", Cell(1, 1))}));
    // Owners are collected in the order they are met, units before structures. Neutral, which owns
    // the walls and the spawn point, is not among them.
    EXPECT_EQ(converter.ParticipantNames, (std::vector<std::string>{"Rebels", "Guards"}));

    // The same converter runs again, so nothing kept from the first run may disturb the second.
    // Format 2 is this variant's own and prints no warning.
    ClearLines();
    ASSERT_EQ(Convert(converter, WriteMap("current.ini", PackedMapText("2", overlays))), 0);
    EXPECT_EQ(Lines(), std::vector<std::string>{"current.zip written."});

    // Overlay bytes from 25 up name nothing and end the conversion.
    const std::pair<int32_t, uint8_t> unnamed[] = {{9, 25}};
    ClearLines();
    EXPECT_EQ(Convert(converter, WriteMap("unnamed.ini", PackedMapText("2", unnamed))), 1);
    EXPECT_FALSE(std::filesystem::exists(WorkDirectory() / "unnamed.zip"));
}

TEST_F(LegacyMapVariantsTest, ABrokenPackedMapWritesNothing) {
    // The map pack comes directly before the overlay pack and the overlay pack is last, so cutting
    // at the two headings removes exactly one section.
    const std::string good = PackedMapText("2", {});
    const std::size_t mapPack = good.find("[MapPack]");
    const std::size_t overlayPack = good.find("[OverlayPack]");
    std::string cutBlocks = good;
    // The replaced range ends at the next heading, which leaves the overlay pack whole.
    cutBlocks.replace(mapPack, overlayPack - mapPack, "[MapPack]\n1=AAAA\n");
    const std::string cases[] = {
        good.substr(0, mapPack) + good.substr(overlayPack), // no map pack
        good.substr(0, overlayPack),                        // no overlay pack
        good.substr(0, mapPack) + "[MapPack]\n1=@@@@\n" + good.substr(overlayPack),
        cutBlocks, // a header cut short
        good.substr(0, mapPack) + "[MapPack]\n1=AAAAgA==\n" + good.substr(overlayPack),
    };
    // One converter serves all the cases, so a failure must also leave it fit for another run.
    Packed converter;
    for (const std::string& text : cases) {
        ClearLines();
        // The text states format 2, so no version warning adds a line to the single failure line
        // expected below.
        EXPECT_EQ(Convert(converter, WriteMap("broken.ini", text)), 1);
        ASSERT_EQ(Lines().size(), 1u);
        EXPECT_TRUE(Lines()[0].starts_with(TeskLegacyMapConverter::FailureMessage)) << Lines()[0];
        EXPECT_FALSE(std::filesystem::exists(WorkDirectory() / "broken.zip"));
        // Neither the final name nor the partial one may remain after a failure.
        EXPECT_FALSE(std::filesystem::exists(WorkDirectory() / "broken.zip.partial"));
    }
}

TEST_F(LegacyMapVariantsTest, PackedSectionsReadNumberedKeysAndWholeBlocksOnly) {
    std::vector<uint8_t> bytes(9000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 / 3);
    const std::vector<uint8_t> packed = PackBlocks(bytes);
    // Unpacking yields whole blocks: 9000 bytes come back as 2 * 8192 = 16384, the last 7384 of
    // them zero.
    std::vector<uint8_t> expected(2 * Packed::BlockSize, 0);
    std::copy(bytes.begin(), bytes.end(), expected.begin());
    EXPECT_EQ(Packed::UnpackBlocks(packed), expected);
    // Bit 29 of a header is no part of the length.
    EXPECT_EQ(Packed::UnpackBlocks(PackBlocks(bytes, 1u << 29)), expected);
    // No input means no blocks, which is an empty result and not an error.
    EXPECT_TRUE(Packed::UnpackBlocks({}).empty());

    // Keys 1 and 2, then a gap: key 4 (not base64) is never read.
    const std::string text = Base64Encode(packed);
    Common::IniSection section("MapPack");
    // The spaces around the first value are no part of the base64 text and have to be dropped.
    section.Add("1", " " + text.substr(0, 100) + " ");
    section.Add("2", text.substr(100));
    section.Add("4", "@@@@");
    std::unique_ptr<MemoryStream> stream = Packed::ReadPackedSection(section);
    // The stream comes back at its start, so a caller can read it without seeking.
    EXPECT_EQ(stream->Position(), 0);
    EXPECT_EQ(stream->Length(), static_cast<int64_t>(expected.size()));

    std::vector<uint8_t> negative = packed;
    // Byte 3 is the highest of the header, so this sets the sign bit and makes the stated length
    // negative.
    negative[3] |= 0x80;
    std::vector<uint8_t> cutHeader = packed;
    // Two stray bytes are fewer than the four that a header needs.
    cutHeader.insert(cutHeader.end(), {1, 0});
    // The last block is now one byte shorter than its header states.
    std::vector<uint8_t> cutBlock(packed.begin(), packed.end() - 1);
    // A length far beyond the bytes is refused before anything is made.
    std::vector<uint8_t> huge{0xFF, 0xFF, 0xFF, 0x1F, 0x00, 0x01};
    // A block that decodes to more than a block holds.
    const std::vector<uint8_t> longBlock = Common::EncodeCommandLz(std::vector<uint8_t>(9000, 3));
    // The header states the true coded length, so the only thing wrong is the decoded size of
    // 9000, above the 8192 of a block.
    std::vector<uint8_t> oversized{static_cast<uint8_t>(longBlock.size()), static_cast<uint8_t>(longBlock.size() >> 8),
                                   0, 0};
    oversized.insert(oversized.end(), longBlock.begin(), longBlock.end());
    for (const std::vector<uint8_t>* bad : {&negative, &cutHeader, &cutBlock, &huge, &oversized})
        EXPECT_THROW(Packed::UnpackBlocks(*bad), InvalidDataError);
    Common::IniSection broken("MapPack");
    broken.Add("1", "@@@@");
    // Text that is not base64 raises FormatError, whereas damaged blocks raise InvalidDataError.
    EXPECT_THROW(Packed::ReadPackedSection(broken), FormatError);
}

TEST_F(LegacyMapVariantsTest, PackedTilesAndOverlaysFillEveryCell) {
    Packed converter;
    GiveMap(converter);
    std::vector<uint8_t> tiles(PackedCells * 3, 0);
    // Bytes 2 and 3 are the template of cell 1, and 2 * PackedCells + 1 is its index byte, which
    // together give tile (7, 4) at (1, 0).
    tiles[2] = 7;
    tiles[2 * PackedCells + 1] = 4;
    MemoryStream tileStream(tiles, false);
    converter.ReadPackedTiles(tileStream);
    // Template 0 is stored as 255.
    EXPECT_EQ(converter.Map->Tiles()[MapCoord(0, 0)], TerrainTileRef(255, 0));
    EXPECT_EQ(converter.Map->Tiles()[MapCoord(1, 0)], TerrainTileRef(7, 4));
    // 100 bytes end long before the 49152 that a full pack needs.
    MemoryStream shortStream(std::vector<uint8_t>(100), false);
    EXPECT_THROW(converter.ReadPackedTiles(shortStream), EndOfStreamError);

    std::vector<uint8_t> overlays(PackedCells, 9);
    // Only the last cell holds a byte outside the name table, so the exception shows that the
    // reader gets as far as (127, 127).
    overlays.back() = 254;
    MemoryStream overlayStream(overlays, false);
    EXPECT_THROW(converter.ReadPackedOverlays(overlayStream), IndexOutOfRangeError);

    EXPECT_EQ(Packed::PackedOverlayNames()[24], Packed::PackedOverlayNames()[0]);
    EXPECT_EQ(Packed::PackedOverlayResources().size(), 8u);
    EXPECT_EQ(Packed::PackedOverlayEntities().size(), 15u);
}

TEST_F(LegacyMapVariantsTest, ATileFileMapConvertsWithItsTileFileAndOverlaySection) {
    // The tile file interleaves its values: a template byte and an index byte per cell, for 64 *
    // 64 cells. The packed form keeps them in separate blocks instead.
    std::vector<uint8_t> tiles(2 * 64 * 64);
    for (std::size_t i = 0; i < tiles.size(); i += 2) tiles[i] = TemplateAt(i / 2);
    {
        // The enclosing scope closes and flushes the file before the converter opens it, and
        // binary mode keeps the bytes from being translated as text.
        std::ofstream file(WorkDirectory() / "small.tiles", std::ios::binary);
        file.write(reinterpret_cast<const char*>(tiles.data()), static_cast<std::streamsize>(tiles.size()));
    }
    // Indexes count by a width of 64, so 65 is (1, 1) and 71 is (7, 1). The lower-case theater
    // still has to find the tile set LEGACYTS. In this variant road-marks and concrete-wall make
    // no entity.
    const std::string text = "[Basic]\nFormat=2\n[Map]\nTheater=legacyts\nX=1\nY=1\nWidth=62\nHeight=62\n"
                             "[Waypoints]\n26=65\n25=66\n[Overlay]\n65=ORE01\n66=ore12\n67=Sandbags\n68=road-marks\n"
                             "69=concrete-wall\n[Terrain]\n70=Legacy-Mine-A,extra\n71=tree-tall-b\n";
    TileFileMapConverter converter;
    ASSERT_EQ(Convert(converter, WriteMap("small.ini", text)), 0) << (Lines().empty() ? "" : Lines().back());
    EXPECT_EQ(Lines().front(),
              "The legacy map format version 2 is that of the packed-section variant; converting anyway.");

    std::unique_ptr<GridMap> map = LoadOutput("small.zip");
    EXPECT_EQ(map->Size(), (Int2Pair{64, 64}));
    EXPECT_EQ(map->Tiles()[MapCoord(2, 1)], TerrainTileRef(TemplateAt(64 + 2), 0));
    EXPECT_EQ(map->Resources()[MapCoord(1, 1)], CellResource(1, 0));
    // The density is the number in the name less one, so ore12 gives 11.
    EXPECT_EQ(map->Resources()[MapCoord(2, 1)], CellResource(1, 11));
    EXPECT_EQ(map->Resources()[MapCoord(3, 1)], CellResource(0, 0));
    // The tree at index 71 moves one row down, to (7, 2). The mine stays at (6, 1): its name is
    // shortened to mine-a before the cell is worked out, and that name has no shift.
    EXPECT_EQ(
        EntityLines(*map),
        (std::vector<std::string>{fmt::format("Entity0=sandbags Location:{} Owner:Neutral", Cell(3, 1)),
                                  fmt::format("Entity1=mine-a Location:{} Owner:Neutral", Cell(6, 1)),
                                  fmt::format("Entity2=tree-tall-b Location:{} Owner:Neutral", Cell(7, 2)),
                                  fmt::format("waypoint-home=waypoint Location:{} Owner:Neutral", Cell(1, 1)),
                                  fmt::format("waypoint-reinforce=waypoint Location:{} Owner:Neutral", Cell(2, 1))}));

    // A broken variant per failure: the tile file short or missing, an
    // overlay off the map.
    ::Veltor::Testing::WriteFileText(WorkDirectory() / "short.tiles", "abc");
    // The tile file is looked up by the ini's name with the ending .tiles, so short.ini finds
    // three bytes and alone.ini finds nothing.
    EXPECT_EQ(Convert(converter, WriteMap("short.ini", text)), 1);
    EXPECT_EQ(Convert(converter, WriteMap("alone.ini", text)), 1);
    // This case needs a good tile file, or it would fail before reaching the overlay.
    std::filesystem::copy_file(WorkDirectory() / "small.tiles", WorkDirectory() / "off.tiles");
    ClearLines();
    // 4096 = 64 * 64 is the first index past the map. The repeated [Overlay] heading still has its
    // entry read.
    EXPECT_EQ(Convert(converter, WriteMap("off.ini", text + "[Overlay]\n4096=ore01\n")), 1);
    EXPECT_NE(Lines().back().find("4096"), std::string::npos) << Lines().back();
    for (std::string_view name : {"short.zip", "alone.zip", "off.zip"})
        EXPECT_FALSE(std::filesystem::exists(WorkDirectory() / name)) << name;
    converter.UseContext(&Utility());
    EXPECT_THROW(converter.ImportTileData(Ini(""), "a.b"), ArgumentError);
}

// The fuzz targets' seeds, which our coder made by hand, convert and decode.
TEST_F(LegacyMapVariantsTest, TheFuzzSeedsConvert) {
    const std::filesystem::path corpus = std::filesystem::path(VELTOR_SOURCE_DIR) / "fuzz" / "corpus";
    std::string seed = ::Veltor::Testing::ReadFileText(corpus / "LegacyMapConvert" / "tile-file");
    const std::size_t split = seed.find('\0');
    // This has to stop the test: npos + 1 wraps to 0, and the whole seed would then pass for the
    // tile file.
    ASSERT_NE(split, std::string::npos);
    std::string ini = seed.substr(0, split);
    // 14 is the length of "Theater=sample".
    ini.replace(ini.find("Theater=sample"), 14, "Theater=legacyts");
    ::Veltor::Testing::WriteFileText(WorkDirectory() / "seed.tiles", seed.substr(split + 1));
    TileFileMapConverter tiles;
    EXPECT_EQ(Convert(tiles, WriteMap("seed.ini", ini)), 0) << Lines().back();
    EXPECT_EQ(LoadOutput("seed.zip")->EntityEntries.Entries().size(), 5u);

    std::string packedText = ::Veltor::Testing::ReadFileText(corpus / "LegacyMapConvert" / "packed");
    const Common::IniFile packedIni = Ini(packedText);
    Packed packed;
    GiveMap(packed);
    // Only the tile step runs here, on the blank map from GiveMap, so the seed's theater plays no
    // part.
    packed.ImportTileData(packedIni, "packed.ini");
    EXPECT_EQ(packed.Map->Tiles()[MapCoord(127, 127)], TerrainTileRef(1, 0));

    const std::string block = ::Veltor::Testing::ReadFileText(corpus / "PackedSection" / "one-block");
    Common::IniSection section("MapPack");
    section.Add("1", block);
    std::unique_ptr<MemoryStream> stream = Packed::ReadPackedSection(section);
    EXPECT_EQ(stream->Length(), Packed::BlockSize);
}

TEST(LegacyMapVariantTables, ResourcesTypesWaypointsAndOwners) {
    const auto& resources = TileFileMapConverter::TileFileOverlayResources();
    ASSERT_EQ(resources.size(), 12u);
    std::vector<int32_t> densities;
    for (const auto& [name, resource] : resources) {
        EXPECT_EQ(resource.Kind, 1) << name;
        densities.push_back(resource.Density);
    }
    // The table's own order does not matter; once sorted, the twelve densities must be 0 to 11
    // without a gap or a repeat.
    std::sort(densities.begin(), densities.end());
    for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(densities[i], i);
    EXPECT_EQ(TileFileMapConverter::TileFileOverlayEntities().size(), 14u);

    TileFileMapConverter tiles;
    Packed packed;
    // The tile-file variant lowers the case, cuts at the comma and drops the prefix, while the
    // packed variant only lowers the case.
    EXPECT_EQ(tiles.TerrainObjectType("Legacy-Mine-B"), "mine-b");
    EXPECT_EQ(tiles.TerrainObjectType("Rock,1"), "rock");
    EXPECT_EQ(packed.TerrainObjectType("Legacy-Mine-B,1"), "legacy-mine-b,1");
    // Index 65 at width 64 and index 129 at width 128 are both (1, 1); certain type names stand
    // one row lower, at (1, 2).
    EXPECT_EQ(tiles.CellFromLegacyIndex("legacy-mine-a", 65), PackedCell(1, 2, 0));
    EXPECT_EQ(tiles.CellFromLegacyIndex("mine-a", 65), PackedCell(1, 1, 0));
    EXPECT_EQ(packed.CellFromLegacyIndex("rock-tall-a", 129), PackedCell(1, 2, 0));
    EXPECT_EQ(packed.CellFromLegacyIndex("rock-tall-b", 129), PackedCell(1, 1, 0));

    const EntityInitValues definition("waypoint");
    const auto key = [&definition](TeskLegacyMapConverter& converter, int32_t number) {
        // The key is copied into a string, since a view might not outlive the entry it came from.
        return std::string(converter.SaveWaypoint(number, definition).Key.View());
    };
    // The home waypoint is 98 in one variant and 26 in the other, and each takes the other's
    // number for a plain waypoint.
    EXPECT_EQ(key(packed, 98), "waypoint-home");
    EXPECT_EQ(key(packed, 26), "waypoint26");
    EXPECT_EQ(key(tiles, 26), "waypoint-home");
    EXPECT_EQ(key(tiles, 25), "waypoint-reinforce");
    EXPECT_EQ(key(tiles, 27), "waypoint-special");
    EXPECT_EQ(key(tiles, 98), "waypoint98");
}

TEST_F(LegacyMapVariantsTest, OwnersTakeTheFactionAndColourOfTheirVariant) {
    struct Case {
        TeskLegacyMapConverter* converter;
        std::string owner;
        std::string faction;
        uint32_t colour;
    };
    Packed packed;
    TileFileMapConverter tiles;
    GiveMap(packed);
    GiveMap(tiles);
    const Case cases[] = {{&packed, "Rebels", "crimson", 0xFFFF1400},   {&packed, "Miners", "azure", 0xFF505050},
                          {&packed, "Outcasts", "crimson", 0xFFFFE695}, {&packed, "Neutral", "azure", 0xFFEEEEEE},
                          {&tiles, "Wardens", "wardens", 0xFFF6D679},   {&tiles, "Raiders", "raiders", 0xFFFF1400},
                          {&tiles, "Rebels", "wardens", 0xFFEEEEEE}};
    // The document is empty, so faction and colour must come from the converter's own tables.
    const Common::IniFile ini = Ini("");
    for (const Case& c : cases) {
        // A new player set for each case keeps an owner from an earlier case from being found. It
        // takes its rules from the converter's map, which is why GiveMap comes first.
        c.converter->MapParticipants = MapPlayerSet(*c.converter->Map->Rules(), 0);
        c.converter->ImportParticipant(ini, c.owner);
        const PlayerReference& record = c.converter->MapParticipants.Players().Get(c.owner);
        EXPECT_EQ(record.Faction, c.faction) << c.owner;
        EXPECT_EQ(record.Colour, ArgbColor(c.colour)) << c.owner;
    }
}

TEST_F(LegacyMapVariantsTest, TheUtilityRunsEitherConverterByItsName) {
    Packed packed;
    TileFileMapConverter tiles;
    Common::UtilityCommand* commands[] = {&packed, &tiles};
    const std::vector<std::string> arguments{std::string(TileFileMapConverter::CommandName),
                                             (WorkDirectory() / "none.ini").string()};
    // The result 1 alone could also mean an unknown command; the converter's own failure message
    // shows that the name was matched and the command ran.
    EXPECT_EQ(Common::RunUtilityCommand(commands, Utility(), arguments), 1);
    ASSERT_FALSE(Lines().empty());
    EXPECT_TRUE(Lines().back().starts_with(TeskLegacyMapConverter::FailureMessage)) << Lines().back();
}

} // namespace
} // namespace Veltor::Tesk::Testing
