/*
 * Checks the import of legacy maps, both as a whole and step by step. Whole runs write a small
 * legacy file, start the command on it and load the zip package that comes out; the other tests
 * call single LegacyMapImporter methods on a blank map and look at the entries, rules and
 * resources they add. The importer must be given a context before it converts sections, since it
 * reports skipped items through it. The overlay tables that steer the conversion are checked for
 * their contents and for the errors their parser raises.
 */
#include "Veltor.Mods.Yarv2/MapImport/ImportLegacyMap.h"
#include "Veltor.Mods.Yarv2/MapImport/LegacyMapImportCommand.h"
#include "Veltor.Mods.Yarv2/MapImport/LegacyMapImporter.h"
#include "Veltor.Mods.Yarv2/MapImport/LegacyOverlayTables.h"

#include "Veltor.Game/Content/Zip/WritableZipPackage.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CurrentContent.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/Migration/IniFile.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/LegacyMapPacks.h"
#include "Veltor.Mods.Common/Tooling/Commands/SampleCommandFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace LegacyMapImportTests {

using Common::IniFile;
using ::Veltor::Testing::CommandLzChunks;
using ::Veltor::Testing::LzoChunks;
using ::Veltor::Testing::PackSection;
using ::Veltor::Testing::TileRecord;
using ::Veltor::Testing::TileRecords;

// The bytes are copied into the stream, so the text may be a temporary.
IniFile Ini(std::string_view text) {
    return IniFile(std::make_unique<MemoryStream>(std::vector<uint8_t>(text.begin(), text.end()), false));
}

// Keeps the order of the entries, which the tests compare as well.
std::vector<std::string> Types(const GridMap& map) {
    std::vector<std::string> types;
    for (const TextEntry& entry : map.EntityEntries.Entries()) types.emplace_back(entry.Node().Value().View());
    return types;
}

// A missing section and an empty one both give "", so a test can check with one comparison that no
// rules were written.
std::string Rules(const GridMap& map) {
    if (!map.SectionNode1.has_value() || map.SectionNode1->Children().empty()) return "";
    return WriteTextNodesToString(map.SectionNode1->Children());
}

// Overlay packs with the types at their pack indexes and one data byte.
std::string OverlaySections(std::span<const std::pair<int32_t, uint8_t>> types, uint8_t data = 3) {
    // The pack always has its full size, with NoOverlay in each place not listed. The indexes are
    // used as they are, so they must lie from 0 to PackSize - 1; if one is repeated, the last type
    // wins.
    std::vector<uint8_t> typePack(LegacyMapImporter::PackSize, LegacyMapImporter::NoOverlay);
    for (const auto& [index, type] : types) typePack[static_cast<size_t>(index)] = type;
    // The data byte is the same for the whole map, so a test picks one density or state for all
    // its overlays.
    const std::vector<uint8_t> dataPack(LegacyMapImporter::PackSize, data);
    return PackSection(LegacyMapImporter::OverlayPackSection, CommandLzChunks(typePack, 8192)) +
           PackSection(LegacyMapImporter::OverlayDataSection, CommandLzChunks(dataPack, 8192));
}

// The pack index of the legacy cell (rx, ry).
int32_t PackIndex(int32_t rx, int32_t ry) { return rx + LegacyMapImporter::PackRowLength * ry; }

// Offers two ways in. WriteMap, Import and LoadOutput go through files and the command, as a user
// would, while NewMap gives a blank map for calling importer methods directly. Both use the sample
// content of the base fixture.
class LegacyMapImportTest : public Common::Testing::SampleCommandFixture {
protected:
    // A legacy map of the sample's tile set: size W x H, the visible area
    // given, the tiles, overlays, a world factor section and `rest`.
    std::filesystem::path WriteMap(std::string_view name, int32_t width, int32_t height, std::string_view rest,
                                   std::string_view area = "0,0,4,2",
                                   std::span<const std::pair<int32_t, uint8_t>> overlays = {}) {
        std::vector<uint8_t> tiles = TileRecords(std::vector<TileRecord>{{8, 4, 2, 0, 1}});
        // One record is real and the resize fills the rest with zeros. An 8 x 8 map gives (2 * 8 -
        // 1) * 8 * 11 + 4 = 1324 bytes, a 4 x 2 map 7 * 2 * 11 + 4 = 158.
        tiles.resize(static_cast<size_t>((2 * width - 1) * height * 11 + 4));
        // The text ends with the [WorldFactors] header, so `rest` begins inside that section:
        // "Speed=1" followed by "[Waypoints]" sets one factor and then opens the next section. An
        // empty `rest` leaves the section present but without keys.
        const std::filesystem::path path = WorkDirectory() / name;
        ::Veltor::Testing::WriteFileText(
            path, fmt::format("[Basic]\nName=Title of {}\n[Map]\nTheater=sample\nSize=0,0,{},{}\nLocalSize={}\n{}{}"
                              "[WorldFactors]\n{}",
                              name, width, height, area, PackSection("TilePack", LzoChunks(tiles, 200)),
                              OverlaySections(overlays), rest));
        return path;
    }
    // Returns the exit code of the command: 0 for a written package, 1 for a refused or failed
    // import. Messages are read through Lines and LastLine.
    int Import(const std::filesystem::path& path, bool overwrite = false) {
        std::vector<std::string> arguments{std::string(LegacyMapImportCommand::CommandName), path.string()};
        if (overwrite) arguments.emplace_back(LegacyMapImportCommand::OverwriteFlag);
        return RunCommand(command, arguments);
    }
    std::unique_ptr<GridMap> LoadOutput(const std::string& name) {
        auto package = std::make_shared<WritableZipPackage>(WorkDirectory() / name, false);
        return GridMap::Load(Content(), package);
    }
    std::unique_ptr<GridMap> NewMap(int32_t width, int32_t height) {
        // Called for its effect only, before the content is used; the result is not needed here.
        Utility();
        auto rules = std::dynamic_pointer_cast<const RuleSet>(Content().LazyValueA());
        const std::shared_ptr<const MapTileSet>& tileSet = *rules->TileSets(Content())->Find("sample");
        // The height is doubled because a legacy row becomes two rows of the new map: a legacy
        // size of 8 x 8 is 8 x 16 here, the same as a full import gives.
        return GridMap::CreateBlank(Content(), *tileSet, width, 2 * height);
    }
    // Gives "" before anything has been printed, so it can be used in failure messages at any
    // time.
    std::string LastLine() const { return Lines().empty() ? "" : Lines().back(); }

    LegacyMapImportCommand command;
};

TEST_F(LegacyMapImportTest, AMapIsImportedAtItsLegacySizeWithItsStartLocations) {
    // Waypoints 0 and 1 start; 9 and -1 are plain waypoints.
    const std::filesystem::path path =
        WriteMap("island.map", 8, 8, "Speed=1\n[Waypoints]\n0=4008\n1=5009\n9=5009\n-1=5009\n", "1,2,3,4");
    ASSERT_EQ(Import(path), 0) << LastLine();
    EXPECT_EQ(LastLine(), "island.zip written.");
    // The package is complete under its final name, and no partial file stays behind after
    // success.
    EXPECT_FALSE(std::filesystem::exists(WorkDirectory() / "island.zip.partial"));

    std::unique_ptr<GridMap> map = LoadOutput("island.zip");
    EXPECT_EQ(map->Size(), (Int2Pair{8, 16}));
    EXPECT_EQ(map->Title, "Title of island.map");
    EXPECT_EQ(map->HeaderText, Content().Manifest()->Id());
    // X 1, Y 2, width 3 and a height of 2 x (2 + 4).
    EXPECT_EQ(map->Bounds(), IntRect(1, 2, 3, 12));
    // Legacy (8, 4) of a map eight wide: U 5, V 3.
    EXPECT_EQ(map->Tiles()[MapCoord(5, 3)], TerrainTileRef(2, 0));
    // The start locations come first, then the plain waypoints. All four lines of the section give
    // an entity, though three of them share one position.
    EXPECT_EQ(Types(*map), (std::vector<std::string>{"spawnpoint", "spawnpoint", "waypoint", "waypoint"}));
    std::vector<std::string> players;
    for (const TextEntry& entry : map->FirstEntryList.Entries()) players.emplace_back(entry.Key().View());
    // Players are numbered from 0, so two start locations need Multi1 but must not bring in
    // Multi2.
    EXPECT_NE(std::find(players.begin(), players.end(), "PlayerReference@Multi1"), players.end());
    EXPECT_EQ(std::find(players.begin(), players.end(), "PlayerReference@Multi2"), players.end());
}

TEST(LegacyMapImporter, LegacyCellsLandWithoutABorder) {
    LegacyMapImporter importer;
    // The expected cells agree with U = (rx - ry + width - 1) / 2 and V = rx + ry - width - 1. For
    // (5, 2) on a width of 4 that is 6 / 2 = 3 and 5 + 2 - 4 - 1 = 2.
    EXPECT_EQ(importer.LegacyIsoToCell(5, 2, 4), MapCoord(3, 2));
    // Truncated toward zero: -3 / 2 is -1.
    EXPECT_EQ(importer.LegacyIsoToCell(0, 6, 4), MapCoord(-1, 1));
    // Start numbers run from 0 to 7; the values just outside both ends are checked too.
    EXPECT_TRUE(importer.IsSpawnPointNumber(0));
    EXPECT_TRUE(importer.IsSpawnPointNumber(7));
    EXPECT_FALSE(importer.IsSpawnPointNumber(8));
    EXPECT_FALSE(importer.IsSpawnPointNumber(-1));
}

TEST_F(LegacyMapImportTest, ObjectsTakeHealthFacingAndSubCells) {
    std::unique_ptr<GridMap> map = NewMap(4, 3);
    // The sample's rules know "crimson-scout"; "nonesuch" is skipped with a line.
    const IniFile ini = Ini("[Units]\n"
                            "0=A,Crimson-Scout,256,3,3,0\n"
                            "1=A,crimson-scout,128,3,3,224\n"
                            "2=A,nonesuch,256,3,3,0\n"
                            "[Infantry]\n"
                            "0=A,crimson-scout,256,3,3,4,x,240\n"
                            "1=A,crimson-scout,256,3,3,5,x,240\n");
    LegacyMapImporter importer;
    // Gives the importer the place its messages go to; the last check of this test reads one of
    // them back.
    importer.UseContext(&Utility());
    // The order of the two calls fixes the indexes used below: units become entries 0 and 1,
    // infantry 2 and 3.
    importer.ImportObjectSection(*map, ini, "Units", {4, 3});
    importer.ImportObjectSection(*map, ini, "Infantry", {4, 3});
    const auto& entries = map->EntityEntries.Entries();
    // Five lines give four entries. The names still run from Entity0 to Entity3 without a gap, so
    // the skipped line uses up no number. The test stops here on a wrong count because the entries
    // are then read by index.
    ASSERT_EQ(entries.size(), 4u);
    // A missing key gives "-", which tells it apart from a key with an empty value.
    const auto field = [&](size_t i, std::string_view key) {
        const TextEntry* e = entries[i].Node().EntryWithKey(key);
        return e == nullptr ? std::string("-") : std::string(e->Node().Value().View());
    };
    EXPECT_EQ(entries[0].Key().View(), "Entity0");
    EXPECT_EQ(entries[3].Key().View(), "Entity3");
    // 256 is full health, which is left out of the entry. 128 is half of it and is written as a
    // percentage: 128 * 100 / 256 = 50.
    EXPECT_EQ(field(0, "Health"), "-");
    EXPECT_EQ(field(1, "Health"), "50");
    // Facings 0, 224 and 240 become bytes 224, 0 and 240.
    EXPECT_EQ(field(0, "Facing"), std::to_string(TurnAngle::FromFacing(224).Angle()));
    // The three results agree with 224 - facing, wrapped to a byte: 224 - 224 = 0, and 224 - 240 =
    // -16, which wraps to 240.
    EXPECT_EQ(field(1, "Facing"), std::to_string(TurnAngle::FromFacing(0).Angle()));
    EXPECT_EQ(field(2, "Facing"), std::to_string(TurnAngle::FromFacing(240).Angle()));
    // Legacy sub-cell 4 is 2; 5 gives none.
    EXPECT_EQ(field(2, "Slot"), "2");
    EXPECT_EQ(field(3, "Slot"), "-");
    // Searches all lines, because the infantry section was imported after the one that holds the
    // unknown type.
    EXPECT_NE(std::find(Lines().begin(), Lines().end(), "Unknown entity type 'nonesuch' skipped."), Lines().end());
}

TEST_F(LegacyMapImportTest, FactorSectionsBecomeRulesEntries) {
    struct Case {
        const char* name;
        std::string factors;
        std::string types;
        std::vector<std::string> expected;
    };
    // In "all" the damage factor is 2 - 0.5 = 1.5, so the offset is taken from the given factor
    // and not only from the default. In "types" the range of 5 becomes 0c20, four new units for
    // one legacy unit, and the comma in "0,5" is read as a decimal point.
    const std::vector<Case> cases{
        // The offset comes off the damage factor's 1; neutral values stay out.
        {"offset", "DamageOffset=0.25\nVeterancy=0\nSpeed=1\n", "", {"DamageFactor: 0.75"}},
        {"all",
         "Speed=1.5\nBuildSpeed=2\nIncome=0.5\nDamage=2\nDamageOffset=0.5\nVeterancy=3\n",
         "",
         {"SpeedFactor: 1.5", "BuildFactor: 2", "IncomeFactor: 0.5", "DamageFactor: 1.5", "VeterancyBonus: 3"}},
        {"types",
         "",
         "[InfantryFactors]\nRange=5\nArmor=0,5\nOther=1\n[DroneFactors]\nCost=2\n",
         {"InfantryFactors:", "Range: 0c20", "DamageFactor: 0.5", "DroneFactors:", "BuildFactor: 2"}},
        {"nothing", "Speed=1\n", "", {}},
    };
    for (const Case& c : cases) {
        // Each case gets a new map, so rules from an earlier case cannot satisfy a later search.
        std::unique_ptr<GridMap> map = NewMap(4, 2);
        LegacyMapImporter importer;
        importer.UseContext(&Utility());
        // The type sections follow the factors, and their first header ends [WorldFactors].
        importer.ImportRulesSections(*map, Ini("[WorldFactors]\n" + c.factors + c.types));
        const std::string rules = Rules(*map);
        for (const std::string& line : c.expected)
            EXPECT_NE(rules.find(line), std::string::npos) << c.name << ": " << line << " in\n" << rules;
        // An empty expected list would pass the loop above without a check, so this case compares
        // the whole text.
        if (c.expected.empty()) {
            EXPECT_EQ(rules, "") << c.name;
        }
    }
    // A key of neither list is named and dropped; the world factors are
    // required, a value must be a number.
    std::unique_ptr<GridMap> map = NewMap(4, 2);
    LegacyMapImporter importer;
    importer.UseContext(&Utility());
    // Calls the single step rather than the whole rules import, so that the message or exception
    // can only come from it.
    importer.ConvertFactorSection(*map, Ini("[WorldFactors]\nGravity=2\n"));
    EXPECT_EQ(LastLine(), "Unknown factor 'Gravity' skipped.");
    EXPECT_EQ(Rules(*map), "");
    EXPECT_THROW(importer.ConvertFactorSection(*map, Ini("[Other]\n")), InvalidOperationError);
    EXPECT_THROW(importer.ConvertFactorSection(*map, Ini("[WorldFactors]\nSpeed=fast\n")), FormatError);
    // At four new units each, a range of 900000000 would be 3600000000, above the 2147483647 that
    // a 32-bit integer holds. It must be refused and not wrap round.
    EXPECT_THROW(importer.ConvertTypeFactorSections(*map, Ini("[InfantryFactors]\nRange=900000000\n")),
                 InvalidDataError);
}

TEST(LegacyOverlayTables, GroupsShareNamesAndBridgesHaveFootprints) {
    // One shared set of tables, which the importer tests also take their ids from. The lookups
    // with at() below throw if an id is missing, so each also proves that the id is listed.
    const LegacyOverlayTables& tables = LegacyOverlayTables::Get();
    EXPECT_EQ(tables.Names.size(), 107u);
    EXPECT_EQ(tables.Footprints.size(), 64u);
    EXPECT_EQ(tables.DamageValues.size(), 64u);
    // Different ids with one name become the same entity type. Ids 92 and 94 must stay apart.
    EXPECT_EQ(tables.Names.at(74), tables.Names.at(82));
    EXPECT_EQ(tables.Names.at(92), tables.Names.at(122));
    EXPECT_EQ(tables.Names.at(179), tables.Names.at(242));
    EXPECT_NE(tables.Names.at(92), tables.Names.at(94));
    EXPECT_EQ(tables.Names.at(167), "");
    EXPECT_EQ(tables.Footprints.at(100).Height, 3);
    EXPECT_EQ(tables.Footprints.at(101).Width, 3);
    EXPECT_EQ(tables.DamageValues.at(80), 8);
    EXPECT_EQ(tables.DamageValues.at(222), 16);
    EXPECT_EQ(tables.DamageValues.at(74), 1);
    ASSERT_EQ(tables.Resources.size(), 2u);
    EXPECT_EQ(tables.Resources[0].second.size(), 40u);
    EXPECT_EQ(tables.Resources[1].second.size(), 32u);
    // An id must have one meaning only: it either names an entity or stands for a resource, never
    // both.
    for (const auto& [kind, ids] : tables.Resources)
        for (uint8_t id : ids) EXPECT_FALSE(tables.Names.contains(id)) << int(id);
    EXPECT_EQ(tables.TypeFactorSections.size(), 15u);
    EXPECT_EQ(tables.TerrainRenames.size(), 1u);

    // Among the texts refused are one that gives id 1 twice and one with a resource id of 300,
    // which does not fit the byte an id is stored in.
    for (std::string_view text : {"OverlayNames:\n\t75: x\n", "OverlayNames:\n\t1: a\n\t1: b\n",
                                  "OverlayNames:\n\t1: a\nResourceOverlays:\n\t1: 300\n", "OverlayNames:\n"})
        EXPECT_THROW(LegacyOverlayTables::Parse(text, "test tables"), ContentError) << text;
}

TEST_F(LegacyMapImportTest, OverlaysBecomeOneEntityARunOrAResource) {
    const LegacyOverlayTables& tables = LegacyOverlayTables::Get();
    std::unique_ptr<GridMap> map = NewMap(8, 8);
    LegacyMapImporter importer;
    importer.UseContext(&Utility());
    // The pack index of each legacy cell the map holds.
    std::vector<std::pair<MapCoord, int32_t>> cells;
    // Finds the legacy cell of each map cell by trying them all through the forward conversion. On
    // this 8 x 16 map neither legacy coordinate passes 16, so 20 in each direction is enough.
    for (int32_t rx = 0; rx < 20; ++rx)
        for (int32_t ry = 0; ry < 20; ++ry) {
            const MapCoord coord = importer.LegacyIsoToCell(rx, ry, 8);
            if (map->Tiles().Contains(coord)) cells.emplace_back(coord, PackIndex(rx, ry));
        }
    // An unknown cell is reported as a failure and index 0 is returned, so the test runs on but
    // cannot pass.
    const auto indexAt = [&](MapCoord coord) {
        for (const auto& [c, index] : cells)
            if (c == coord) return index;
        ADD_FAILURE() << "no legacy cell at " << coord.ToString();
        return 0;
    };
    // Three pieces of one bridge along +Y (footprint 1 x 3, damage 8), a
    // resource overlay and an id of neither kind.
    const uint8_t bridge = 78, resource = tables.Resources[0].second[0], unknown = 20;
    // The bridge is laid out in PackedCell steps, where +Y is a plain offset. Each piece is
    // converted back to a MapCoord to find its pack index.
    const PackedCell first = MapCoord(2, 2).ToCell(map->GridTypeValue());
    std::vector<std::pair<int32_t, uint8_t>> overlays;
    for (int32_t i = 0; i < 3; ++i) overlays.emplace_back(indexAt((first + CellOffset(0, i)).ToMapCoord(*map)), bridge);
    const PackedCell field = MapCoord(5, 5).ToCell(map->GridTypeValue());
    overlays.emplace_back(indexAt(MapCoord(5, 5)), resource);
    overlays.emplace_back(indexAt(MapCoord(6, 9)), unknown);
    // The data byte is 0 here instead of the default 3, which makes the resource density 0.
    importer.ImportOverlays(*map, Ini(OverlaySections(overlays, 0)), {8, 8});

    // Three bridge pieces give a single entity, while the resource and the unknown id give none.
    ASSERT_EQ(Types(*map), std::vector<std::string>{tables.Names.at(bridge)});
    const TextNode& bridgeEntry = map->EntityEntries.Entries()[0].Node();
    // The entity stands on the last of the three pieces, two cells along +Y from the first.
    EXPECT_EQ(bridgeEntry.EntryWithKey("Location")->Node().Value().View(), (first + CellOffset(0, 2)).ToString());
    EXPECT_EQ(bridgeEntry.EntryWithKey("Health")->Node().Value().View(), "50");
    // Density 0 is still a resource.
    EXPECT_EQ(map->Resources()[field], CellResource(1, 0));
    // The unknown id, 20, must appear in the message, since the overlay itself is dropped.
    EXPECT_NE(LastLine().find("20"), std::string::npos) << LastLine();
}

TEST_F(LegacyMapImportTest, AFailedImportWritesNothingAndRestoresTheCurrentContent) {
    // Run first so that the content noted on the next line is the one in place before the import.
    Utility();
    WorldContent* before = CurrentContent::Get();
    ::Veltor::Testing::WriteFileText(WorkDirectory() / "broken.zip", "old");
    // The visible area has a width of 0, which makes the import fail.
    const std::filesystem::path path = WriteMap("broken.map", 4, 2, "", "0,0,0,2");
    // Overwriting is allowed here, so the failure comes from the map and not from the existing
    // package. The old file must survive even so.
    EXPECT_EQ(Import(path, true), 1);
    EXPECT_TRUE(LastLine().starts_with("The map was not imported: ")) << LastLine();
    EXPECT_EQ(::Veltor::Testing::ReadFileText(WorkDirectory() / "broken.zip"), "old");
    EXPECT_FALSE(std::filesystem::exists(WorkDirectory() / "broken.zip.partial"));
    EXPECT_EQ(CurrentContent::Get(), before);

    // A good map leaves an existing package alone unless asked to replace it.
    const std::filesystem::path good = WriteMap("broken.map", 4, 2, "");
    // Without the overwrite flag the existing file is reason enough to refuse, whatever the map
    // holds.
    EXPECT_EQ(Import(good), 1);
    EXPECT_NE(LastLine().find("broken.zip exists; add --overwrite"), std::string::npos) << LastLine();
    EXPECT_EQ(::Veltor::Testing::ReadFileText(WorkDirectory() / "broken.zip"), "old");
    EXPECT_EQ(Import(good, true), 0) << LastLine();
    EXPECT_NE(LoadOutput("broken.zip"), nullptr);

    // Arguments are checked before anything is read.
    MemoryStream empty(std::vector<uint8_t>{}, false);
    // A closed stream cannot be read, so it must be refused as an argument.
    empty.Close();
    EXPECT_THROW(ImportLegacyMap(Content(), empty, "x.map", "x.zip"), ArgumentError);
    // This stream is open but holds no valid map. An ArgumentError therefore shows that the empty
    // names are noticed before the content is parsed.
    MemoryStream text(std::vector<uint8_t>{'x'}, false);
    EXPECT_THROW(ImportLegacyMap(Content(), text, "", "x.zip"), ArgumentError);
    EXPECT_THROW(ImportLegacyMap(Content(), text, "x.map", ""), ArgumentError);
    // The directory and the extension are dropped and ".zip" is added.
    EXPECT_EQ(LegacyMapImportCommand::PackageNameOf("maps/island.map"), "island.zip");
    // Names that leave no usable file name give std::nullopt: an empty one, the parent directory,
    // one with a control character and a bare directory.
    for (std::string_view bad : {"", "..", "a\x01b.map", "dir/"})
        EXPECT_EQ(LegacyMapImportCommand::PackageNameOf(bad), std::nullopt) << bad;
}

} // namespace LegacyMapImportTests
} // namespace Veltor::Yarv2
