/*
 * Checks a whole conversion run, from a small INI map on disk to the package next to it, and then
 * the header helpers by direct call. Most tests build text with SmallMap, write it, run Convert
 * and read back three things: the return code, the console lines and the loaded package. Cells are
 * numbered row by row on a map 16 wide, so cell 34 is column 2, row 2. A converter used for
 * several runs in one test keeps its public fields between them, which lets the tests look at the
 * state after a run.
 */
#include "Veltor.Mods.Tesk/MapImport/TeskLegacyMapConverter.h"

#include "LegacyMapFixture.h"

#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Map/TerrainTileRef.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Migration/IniSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {
namespace {

using Common::IniFile;
using Common::IniSection;

// The text ends inside the [Waypoints] section, so rest begins with waypoint lines and can open
// further sections after them. The default bounds leave a border one cell wide around the 16 by 16
// map.
std::string SmallMap(std::string_view basic, std::string_view rest,
                     std::string_view bounds = "X=1\nY=1\nWidth=14\nHeight=14\n") {
    return fmt::format("[Basic]\n{}[Map]\nTheater=legacyts\n{}[Waypoints]\n{}", basic, bounds, rest);
}

class LegacyMapConverterTest : public LegacyMapFixture {
protected:
    // GoogleTest builds a new fixture object for each test, so state carries over only between
    // runs within one test.
    SmallConverter converter;
};

TEST_F(LegacyMapConverterTest, AMapIsConvertedIntoAPackageNamedAfterTheFile) {
    const std::filesystem::path path =
        WriteMap("desert.ini", SmallMap("Name=Dunes\nFormat=3\n", "0=17\n1=34\n[Tiles]\n17=2\n"));
    // ASSERT stops here because the later checks need the package; the last console line tells why
    // the run failed.
    ASSERT_EQ(Convert(converter, path), 0) << (Lines().empty() ? "" : Lines().back());
    EXPECT_EQ(converter.Versions, std::vector<int32_t>{3});
    // Every tile is known: the only line is the last one.
    EXPECT_EQ(Lines(), std::vector<std::string>{"desert.zip written."});
    EXPECT_FALSE(std::filesystem::exists(WorkDirectory() / "desert.zip.partial"));
    // The title "Dunes" goes into the map but must not name the package.
    EXPECT_FALSE(std::filesystem::exists(WorkDirectory() / "Dunes.zip"));

    std::unique_ptr<GridMap> map = LoadOutput("desert.zip");
    EXPECT_EQ(map->Size(), (Int2Pair{16, 16}));
    EXPECT_EQ(map->Title, "Dunes");
    EXPECT_EQ(map->SecondaryText, TeskLegacyMapConverter::Author);
    EXPECT_EQ(map->Bounds(), IntRect(1, 1, 14, 14));
    EXPECT_EQ(map->Tiles()[MapCoord(1, 1)], TerrainTileRef(2, 0));
    EXPECT_EQ(EntityLines(*map),
              (std::vector<std::string>{fmt::format("Entity0=spawnpoint Location:{} Owner:Neutral", Cell(1, 1)),
                                        fmt::format("Entity1=spawnpoint Location:{} Owner:Neutral", Cell(2, 2))}));
    // No owner named: one seat per spawn point.
    std::vector<std::string> players;
    for (const TextEntry& entry : map->FirstEntryList.Entries()) players.emplace_back(entry.Key().View());
    // Seats are numbered from zero: two spawn points give Multi0 and Multi1, so Multi2 must be
    // absent.
    EXPECT_NE(std::find(players.begin(), players.end(), "PlayerReference@Multi1"), players.end());
    EXPECT_EQ(std::find(players.begin(), players.end(), "PlayerReference@Multi2"), players.end());

    // Without a name key the title is the file's name.
    ClearLines();
    // Only the last extension is dropped, so "plain.map.ini" gives both the title and the package
    // name "plain.map".
    ASSERT_EQ(Convert(converter, WriteMap("plain.map.ini", SmallMap("", "0=17\n"))), 0);
    EXPECT_EQ(LoadOutput("plain.map.zip")->Title, "plain.map");
}

TEST_F(LegacyMapConverterTest, ThePlayerKeyMarksSinglePlayerMapsAndOwnersTakeEverySeat) {
    struct Case {
        std::string_view basic;
        bool singlePlayer;
    };
    // A missing key, an empty value and the word "Multiplayer" all mean multiplayer; another name,
    // such as Rebels, makes the map single player.
    const Case cases[] = {
        {"", false}, {"Player=\n", false}, {"Player=Multiplayer\n", false}, {"Player=Rebels\n", true}};
    for (const Case& c : cases) {
        ASSERT_EQ(Convert(converter, WriteMap("kind.ini", SmallMap(c.basic, "0=17\n"))), 0) << c.basic;
        EXPECT_EQ(converter.SinglePlayer, c.singlePlayer) << c.basic;
        // The same waypoint 0 is a spawn point only on a multiplayer map.
        EXPECT_EQ(converter.SpawnCount, c.singlePlayer ? 0 : 1) << c.basic;
    }

    // An owner named by an actor: the participants are the owners alone.
    ASSERT_EQ(Convert(converter,
                      WriteMap("owned.ini", SmallMap("", "0=17\n1=18\n[Units]\n0=Rebels,crimson-scout,256,20,0\n"))),
              0);
    // Both spawn points are still counted although no Multi seat is made for them, so the count
    // alone doesn't decide the seats.
    EXPECT_EQ(converter.SpawnCount, 2);
    std::unique_ptr<GridMap> map = LoadOutput("owned.zip");
    std::vector<std::string> players;
    for (const TextEntry& entry : map->FirstEntryList.Entries()) players.emplace_back(entry.Key().View());
    EXPECT_EQ(std::count_if(players.begin(), players.end(),
                            [](const std::string& key) { return key.starts_with("PlayerReference@Multi"); }),
              0);
    EXPECT_NE(std::find(players.begin(), players.end(), "PlayerReference@Rebels"), players.end());

    // A second run starts afresh: no owner or spawn point of the first.
    ASSERT_EQ(Convert(converter, WriteMap("again.ini", SmallMap("Player=Rebels\n", "0=17\n"))), 0);
    // The run before left "Rebels" here and a spawn count of 2. The Player key by itself adds no
    // participant.
    EXPECT_TRUE(converter.ParticipantNames.empty());
    EXPECT_EQ(converter.SpawnCount, 0);
    ASSERT_EQ(Convert(converter, WriteMap("again.ini", SmallMap("", "0=17\n"))), 0);
    // The flag was true after the run before, so a map without the key has to set it back.
    EXPECT_FALSE(converter.SinglePlayer);
}

TEST_F(LegacyMapConverterTest, TheTileSetIsFoundByItsFirstEightCharactersUpperCased) {
    // "LegacyTs99" is cut to "LegacyTs" and then becomes "LEGACYTS". The bounds cover the full 16
    // by 16 map, the largest area that fits.
    ASSERT_EQ(
        Convert(converter, WriteMap("long.ini", "[Basic]\n[Map]\nTheater=LegacyTs99\nX=0\nY=0\nWidth=16\nHeight=16\n"
                                                "[Waypoints]\n")),
        0)
        << Lines().back();
    EXPECT_EQ(LoadOutput("long.zip")->TileSetId, TilesetId);
    ClearLines();
    EXPECT_EQ(Convert(converter, WriteMap("other.ini", "[Basic]\n[Map]\nTheater=Desert\n[Waypoints]\n")), 1);
    EXPECT_EQ(Lines(), std::vector<std::string>{"The map was not converted: The content has no tile set named DESERT"});
}

TEST_F(LegacyMapConverterTest, UnknownTilesGetTheDefaultTileWithALineEach) {
    // Tile 2 at cell 3 is known, while 77 at cell 18 and 90 at cell 255 are not. Cells the section
    // leaves out produce no line.
    ASSERT_EQ(Convert(converter, WriteMap("holes.ini", SmallMap("", "0=17\n[Tiles]\n3=2\n18=77\n255=90\n"))), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Unknown tile replaced at " + MapCoord(2, 1).ToString(),
                                                 "Unknown tile replaced at " + MapCoord(15, 15).ToString(),
                                                 "holes.zip written."}));
    std::unique_ptr<GridMap> map = LoadOutput("holes.zip");
    const TerrainTileRef defaultTile = map->Rules()->TileSet().DefaultTile();
    EXPECT_EQ(map->Tiles()[MapCoord(2, 1)], defaultTile);
    EXPECT_EQ(map->Tiles()[MapCoord(3, 0)], TerrainTileRef(2, 0));
}

TEST_F(LegacyMapConverterTest, AFailedConversionWritesNothingAndKeepsAnExistingPackage) {
    struct Case {
        std::string text;
        std::string_view message;
    };
    // Each text breaks one rule, and message is a piece the console line must contain, so a
    // failure for another reason is noticed. With X=4 and Width=13 the right edge is 17, one past
    // the map's 16 columns. Waypoint cell 256 is the first past the last cell, 255. The smudge
    // line has parts 0 and 1 only, so part 2 is the one reported.
    const Case cases[] = {
        {"[Map]\nTheater=legacyts\n[Waypoints]\n", "Basic"},
        {"[Basic]\n[Waypoints]\n", "Map"},
        {SmallMap("", "").substr(0, SmallMap("", "").find("[Waypoints]")), "Waypoints"},
        {SmallMap("", "", "X=one\n"), "'one'"},
        // The playable area must be a rectangle on the map.
        {SmallMap("", "", "X=1\nY=1\nWidth=0\nHeight=4\n"), "1,1,0,4"},
        {SmallMap("", "", "X=4\nY=0\nWidth=13\nHeight=4\n"), "4,0,13,4"},
        {SmallMap("", "", "X=-1\nY=0\nWidth=4\nHeight=4\n"), "-1,0,4,4"},
        {SmallMap("", "", "X=0\nY=0\nWidth=2147483647\nHeight=4\n"), "0,0,2147483647,4"},
        {SmallMap("", "0=256\n"), "256"},
        {SmallMap("", "x=17\n"), "'x'"},
        {SmallMap("", "[Terrain]\n-3=tree\n"), "-3"},
        {SmallMap("", "[Terrain]\n4096=tree\n"), "4096"},
        {SmallMap("", "[Terrain]\nten=tree\n"), "'ten'"},
        {SmallMap("", "[Smudge]\n0=crater1,4\n"), "part 2"},
    };
    ::Veltor::Testing::WriteFileText(WorkDirectory() / "broken.zip", "old");
    for (const Case& c : cases) {
        ClearLines();
        EXPECT_EQ(Convert(converter, WriteMap("broken.ini", c.text)), 1) << c.text;
        // Exactly one line means neither a success message nor a second report goes with the
        // failure.
        ASSERT_EQ(Lines().size(), 1u) << c.text;
        EXPECT_TRUE(Lines()[0].starts_with(TeskLegacyMapConverter::FailureMessage)) << Lines()[0];
        EXPECT_NE(Lines()[0].find(c.message), std::string::npos) << Lines()[0];
        // All cases share one output name, so the old package has to survive each failure in turn.
        EXPECT_EQ(::Veltor::Testing::ReadFileText(WorkDirectory() / "broken.zip"), "old");
        EXPECT_FALSE(std::filesystem::exists(WorkDirectory() / "broken.zip.partial"));
    }
    ClearLines();
    EXPECT_EQ(Convert(converter, WorkDirectory() / "missing.ini"), 1);
    EXPECT_FALSE(std::filesystem::exists(WorkDirectory() / "missing.zip"));
    // The option alone, with no map path after it, is not accepted.
    EXPECT_FALSE(converter.ValidateArguments(std::vector<std::string>{"--convert-small-map"}));
}

TEST_F(LegacyMapConverterTest, ConsoleLinesCarryNoControlCharacters) {
    GiveMap(converter);
    const IniFile ini = Ini("[Units]\n0=Reb\x1b[2Jels,crimson-scout\n");
    // The line has two parts and is too short to read, so it gets echoed. Only the escape
    // character turns into '?'; the printable "[2J" after it stays.
    converter.ImportActorSection(ini, "Units", converter.ParticipantNames, *converter.Map);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], "Unreadable line '0=Reb?[2Jels,crimson-scout'; skipped.");
}

TEST(LegacyMapHeader, NumbersNamesAndCellIndexes) {
    IniSection basic("Basic");
    EXPECT_EQ(TeskLegacyMapConverter::ReadFormatVersion(basic), 0);
    basic.Add("Format", "abc");
    EXPECT_EQ(TeskLegacyMapConverter::ReadFormatVersion(basic), 0);
    // A second section is used because the first already holds a Format key.
    IniSection other("Basic");
    other.Add("Format", " 7 ");
    EXPECT_EQ(TeskLegacyMapConverter::ReadFormatVersion(other), 7);

    IniSection map("Map");
    EXPECT_EQ(TeskLegacyMapConverter::ReadTilesetName(map), "TEMPERAT");
    map.Add("Theater", "winter");
    EXPECT_EQ(TeskLegacyMapConverter::ReadTilesetName(map), "WINTER");

    EXPECT_EQ(TeskLegacyMapConverter::ClampLength("abcdefghij", 8), "abcdefgh");
    EXPECT_EQ(TeskLegacyMapConverter::ClampLength("abc", 8), "abc");
    EXPECT_EQ(TeskLegacyMapConverter::ClampLength("abc", 0), "");
    // Characters, not bytes, and never half of one.
    EXPECT_EQ(TeskLegacyMapConverter::ClampLength("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");
    // A limit of zero gives an empty string, but a negative one is an error.
    EXPECT_THROW(TeskLegacyMapConverter::ClampLength("abc", -1), ArgumentOutOfRangeError);

    struct Split {
        int32_t index, width, column, row;
    };
    // The column is the remainder and the row the quotient, both truncated toward zero: 130 is 2 *
    // 64 + 2, and -130 gives -2 and -2. Thus -1 lands in row 0 with column -1, not in row -1.
    for (const Split& s :
         {Split{130, 64, 2, 2}, Split{0, 64, 0, 0}, Split{-1, 64, -1, 0}, Split{-130, 64, -2, -2}, Split{7, -2, 1, -3}})
        EXPECT_EQ(TeskLegacyMapConverter::SplitCellIndex(s.index, s.width), std::pair(s.column, s.row)) << s.index;
    EXPECT_THROW(TeskLegacyMapConverter::SplitCellIndex(5, 0), DivideByZeroError);
    // The quotient would be 2147483648, one more than int32_t can hold. The built-in division is
    // undefined for this and for a zero divisor, so both need a check before dividing.
    EXPECT_THROW(TeskLegacyMapConverter::SplitCellIndex(std::numeric_limits<int32_t>::min(), -1), OverflowError);
}

} // namespace
} // namespace Veltor::Tesk::Testing
