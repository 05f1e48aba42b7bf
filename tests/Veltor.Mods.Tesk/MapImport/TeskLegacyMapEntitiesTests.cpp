/*
 * Checks how single sections of a legacy map turn into entity definitions and participants,
 * without writing a package. GiveMap comes before the imports, which add to the converter's
 * current map; the tests then compare that map's entity lines and the console lines. Bad actor
 * lines are logged and skipped, while bad terrain and waypoint lines throw. Names gathered from
 * actor lines stay on the converter, whereas AddMapParticipant takes its list of known owners as
 * an argument.
 */
#include "Veltor.Mods.Tesk/MapImport/TeskLegacyMapConverter.h"

#include "LegacyMapFixture.h"

#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Map/MapPlayerSet.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {
namespace {

class LegacyMapEntitiesTest : public LegacyMapFixture {
protected:
    // One converter per test; a test that needs other settings on a clean state makes its own.
    SmallConverter converter;
};

TEST_F(LegacyMapEntitiesTest, ActorLinesBecomeDefinitionsAndBadOnesAreLoggedAndSkipped) {
    GiveMap(converter);
    const Common::IniFile ini = Ini("[Units]\n"
                                    "0=Rebels,Crimson-Scout,256,18,64\n"
                                    "1=,crimson-scout,0,18,0\n"
                                    "2=Stranded,crimson-scout,lots,18,0\n"
                                    "3=Rebels,nonesuch,256,18,0\n"
                                    "4=Rebels,crimson-scout,256,256,0\n"
                                    "5=Rebels,crimson-scout,128,-1,0\n"
                                    "6=Guards,crimson-scout,255,19,255\n"
                                    "7=Short,crimson-scout,256,19\n"
                                    "[Infantry]\n"
                                    "0=Rebels,crimson-scout,256,20,0,x,0\n"
                                    "1=Rebels,crimson-scout,256,20,3,x,32\n"
                                    "2=Rebels,crimson-scout,256,20,5,x,0\n"
                                    "3=Rebels,crimson-scout,256,20,300,x,0\n"
                                    "4=Rebels,crimson-scout,256,20,1\n");
    // Units lines hold owner, type, health, cell and facing. Infantry lines have seven parts, with
    // the slot fifth and the facing last.
    converter.ImportActorSections(ini);
    // Full health (256) and facing 0 are left out. Facing turns the other way on a finer scale:
    // (256 - 64) * 4 = 768 and (256 - 255) * 4 = 4. Health becomes a whole percentage rounded
    // down, so 255 * 100 / 256 gives 99. An empty owner becomes Neutral and type names are
    // lower-cased. Slot 3 is written as Slot:4, while 0 and 5 write none. Skipped lines use up no
    // entity number.
    EXPECT_EQ(EntityLines(*converter.Map),
              (std::vector<std::string>{
                  fmt::format("Entity0=crimson-scout Location:{} Owner:Rebels Facing:768", Cell(2, 1)),
                  fmt::format("Entity1=crimson-scout Location:{} Owner:Neutral Health:0", Cell(2, 1)),
                  fmt::format("Entity2=crimson-scout Location:{} Owner:Guards Health:99 Facing:4", Cell(3, 1)),
                  fmt::format("Entity3=crimson-scout Location:{} Owner:Rebels", Cell(4, 1)),
                  fmt::format("Entity4=crimson-scout Location:{} Owner:Rebels Facing:896 Slot:4", Cell(4, 1)),
                  fmt::format("Entity5=crimson-scout Location:{} Owner:Rebels", Cell(4, 1))}));
    // Owners of skipped lines stay named.
    EXPECT_EQ(converter.ParticipantNames,
              (std::vector<std::string>{"Rebels", "Neutral", "Stranded", "Guards", "Short"}));
    // The lines follow the order of reading, all of Units before Infantry. An unknown type has its
    // own message, apart from the one for a line that can't be read.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Unreadable line '2=Stranded,crimson-scout,lots,18,0'; skipped.",
                           "Unknown entity type 'nonesuch'; skipped.",
                           "Unreadable line '4=Rebels,crimson-scout,256,256,0'; skipped.",
                           "Unreadable line '5=Rebels,crimson-scout,128,-1,0'; skipped.",
                           "Unreadable line '7=Short,crimson-scout,256,19'; skipped.",
                           "Unreadable line '3=Rebels,crimson-scout,256,20,300,x,0'; skipped.",
                           "Unreadable line '4=Rebels,crimson-scout,256,20,1'; skipped.",
                       }));
}

TEST_F(LegacyMapEntitiesTest, TerrainObjectsAreNeutralAndEndTheConversionWhenOffTheMap) {
    GiveMap(converter);
    // Here the key is the cell and the value the type, the reverse of waypoint lines. Cell 255 is
    // the last one on the map.
    converter.ImportTerrainObjects(Ini("[Terrain]\n17=Tree-A\n255=ROCK\n"));
    EXPECT_EQ(EntityLines(*converter.Map),
              (std::vector<std::string>{fmt::format("Entity0=tree-a Location:{} Owner:Neutral", Cell(1, 1)),
                                        fmt::format("Entity1=rock Location:{} Owner:Neutral", Cell(15, 15))}));
    // One cell past the end and one before the start.
    for (std::string_view section : {"[Terrain]\n256=tree\n", "[Terrain]\n-1=tree\n"}) {
        try {
            converter.ImportTerrainObjects(Ini(section));
            ADD_FAILURE() << section;
        } catch (const InvalidDataError& error) {
            // "[Terrain]" and its line break take 10 characters, so this cuts out the key, "256"
            // or "-1", which the error text must name.
            EXPECT_NE(std::string(error.what()).find(std::string(section.substr(10, section.find('=') - 10))),
                      std::string::npos)
                << error.what();
        }
    }
    EXPECT_THROW(converter.ImportTerrainObjects(Ini("[Terrain]\nx=tree\n")), FormatError);
    // None of the three failed imports left a definition behind.
    EXPECT_EQ(converter.Map->EntityEntries.Entries().size(), 2u);
}

TEST_F(LegacyMapEntitiesTest, WaypointsBelowEightOfAMultiplayerMapAreSpawnPointsInColumnOrder) {
    GiveMap(converter);
    // 35 is (3, 2), 19 is (3, 1), 20 is (4, 1); 0 and negative cells drop
    // the waypoint. Spawn point keys count every definition made before.
    Common::IniSection section("Waypoints");
    // The keys are out of order on purpose: output follows the cell, by column and then by row, so
    // (3, 1) comes before (3, 2), and (4, 1) after both.
    for (const auto& [key, value] : {std::pair{"3", "35"}, std::pair{"8", "20"}, std::pair{"1", "19"},
                                     std::pair{"2", "0"}, std::pair{"4", "-5"}, std::pair{"12", "2"}})
        section.Add(key, value);
    converter.ImportWaypoints(section);
    // waypoint12 is already in the map when the first spawn point is added, so that one is
    // Entity1, not Entity0. Other waypoints take their key from their own number.
    EXPECT_EQ(EntityLines(*converter.Map),
              (std::vector<std::string>{fmt::format("waypoint12=waypoint Location:{} Owner:Neutral", Cell(2, 0)),
                                        fmt::format("Entity1=spawnpoint Location:{} Owner:Neutral", Cell(3, 1)),
                                        fmt::format("Entity2=spawnpoint Location:{} Owner:Neutral", Cell(3, 2)),
                                        fmt::format("waypoint8=waypoint Location:{} Owner:Neutral", Cell(4, 1))}));
    EXPECT_EQ(converter.SpawnCount, 2);

    // A new converter starts with no spawn points and an empty map, so the results above can't mix
    // in.
    SmallConverter single;
    GiveMap(single);
    single.SinglePlayer = true;
    single.ImportWaypoints(section);
    EXPECT_EQ(single.SpawnCount, 0);
    // On a single-player map the numbers below eight stay plain waypoints too.
    for (const std::string& line : EntityLines(*single.Map)) EXPECT_TRUE(line.starts_with("waypoint")) << line;

    Common::IniSection offMap("Waypoints");
    offMap.Add("1", "256");
    // Cells of zero or below are dropped quietly, but a cell past the end of the map ends the
    // import.
    EXPECT_THROW(single.ImportWaypoints(offMap), InvalidDataError);
    Common::IniSection badNumber("Waypoints");
    badNumber.Add("one", "17");
    EXPECT_THROW(single.ImportWaypoints(badNumber), FormatError);
}

TEST_F(LegacyMapEntitiesTest, ParticipantsTakeTheirFlagsColourAndAlliesFromTheirSections) {
    GiveMap(converter);
    const Common::IniFile ini = Ini("[Rebels]\nAllies=Rebels,Neutral,Guards,Strangers,Guards\nColour=blue\n"
                                    "[Neutral]\nAllies=Rebels,Neutral\n");
    // The order of this list sets the order of the enemies below.
    const std::vector<std::string> known{"Rebels", "Guards", "Raiders", "Neutral", "Loners"};
    // Even with 0 seats the set starts with a neutral player of its own.
    MapPlayerSet participants(*converter.Map->Rules(), 0);
    converter.AddMapParticipant("Rebels", "crimson", "Teal", ini, known, participants);
    converter.AddMapParticipant("Neutral", "azure", "Pale", ini, known, participants);
    converter.AddMapParticipant("Loners", "azure", "Grey", ini, known, participants);

    const PlayerReference& rebels = participants.Players().Get("Rebels");
    EXPECT_FALSE(rebels.OwnsWorld);
    EXPECT_FALSE(rebels.NonCombatant);
    EXPECT_EQ(rebels.Faction, "crimson");
    EXPECT_EQ(rebels.Colour, ArgbColor(0xFF5DC2A5));
    // Of the five names listed, Neutral is dropped, Strangers is not a known owner and the second
    // Guards is a repeat. An owner may be its own ally.
    EXPECT_EQ(rebels.Allies, (std::vector<std::string>{"Rebels", "Guards"}));
    // Enemies are the known owners that are neither allies nor Neutral.
    EXPECT_EQ(rebels.Enemies, (std::vector<std::string>{"Raiders", "Loners"}));

    // The neutral party replaces the set's own in its place and is in no
    // list of anyone's.
    const PlayerReference& neutral = participants.Players().Get("Neutral");
    // Rebels was added first, yet Neutral still leads because it took over an existing place.
    EXPECT_EQ(participants.Players().begin()->first, "Neutral");
    EXPECT_TRUE(neutral.OwnsWorld);
    EXPECT_TRUE(neutral.NonCombatant);
    EXPECT_EQ(neutral.Allies, (std::vector<std::string>{"Rebels"}));
    EXPECT_EQ(neutral.Enemies, (std::vector<std::string>{"Guards", "Raiders", "Loners"}));

    const PlayerReference& loners = participants.Players().Get("Loners");
    // Loners has no section at all, so both lists stay empty instead of making everyone else an
    // enemy.
    EXPECT_TRUE(loners.Allies.empty());
    EXPECT_TRUE(loners.Enemies.empty());
    // The colour comes from the argument "Teal"; a Colour key in the section is only reported.
    EXPECT_EQ(Lines(), std::vector<std::string>{"Unknown key 'Colour=blue' of owner 'Rebels' skipped."});

    // The colour name is looked up in the table, and one that isn't there is an error, not a
    // default.
    EXPECT_THROW(converter.AddMapParticipant("Rebels", "azure", "Purple", ini, known, participants), KeyNotFoundError);
}

TEST(LegacyParticipantColours, TheTableKeepsItsOrderAndValues) {
    const OrderedMap<std::string, ArgbColor>& colours = TeskLegacyMapConverter::LegacyParticipantColours();
    // ASSERT, because the next checks dereference begin(), which needs a table that isn't empty.
    ASSERT_EQ(colours.Count(), 10u);
    EXPECT_EQ(colours.begin()->first, "Gold");
    EXPECT_EQ(colours.begin()->second, ArgbColor(0xFFF6D679));
    EXPECT_EQ(colours.Get("Red"), ArgbColor(0xFFFF1400));
    EXPECT_EQ(colours.Get("Grey"), ArgbColor(0xFF505050));
}

} // namespace
} // namespace Veltor::Tesk::Testing
