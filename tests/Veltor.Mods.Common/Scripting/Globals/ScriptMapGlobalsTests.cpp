/*
 * Checks the Lua table Map, and the participant lookups next to it, against a match whose map
 * places three named trees. Most checks are Lua conditions evaluated by Is(), with the expected
 * values taken from the C++ world or published as globals first. The main concern is order and
 * identity: which entities count as the map's own, how equal distances are resolved, and which of
 * several equal ids answers. The world must be loaded before the script context is made, because
 * the table relies on the record of spawned map entities.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptMapGlobals.h"

#include "Veltor.Game/Map/CellRegion.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Markers/EntityTagsComponent.h"
#include "Veltor.Mods.Common/Match/MapEntitySpawner.h"
#include "Veltor.Mods.Common/Match/MapEntitySpawnerConfig.h"
#include "Veltor.Mods.Common/MatchOptions/RulesLobbyOptionConfig.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptParticipantGlobals.h"

#include "../../Match/MatchWorld.h"
#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ScriptMapGlobalsTests {

// The set-up match with three trees placed by the map ("Oak", "Elm",
// "Ash"), the map and participant tables published as Map and
// Participant.
class ScriptMapGlobalsTest : public ::testing::Test {
protected:
    // Descriptors and extra world configs are set before Prepare and Start, which build the match
    // from them. The context comes last: the trees are expected as Lua globals without being
    // registered here, so they must exist by then.
    ScriptMapGlobalsTest() {
        w.descriptors = {{"tree", {std::make_shared<EntityTagsComponentConfig>()}}};
        // Two options share an id; the first in component order answers.
        w.worldExtra = {std::make_shared<MapEntitySpawnerConfig>(), Option("pace", "fast"), Option("pace", "slow")};
        w.Prepare(Testing::DefaultPlayers, "Oak: tree\n\tOwner: Neutral\nElm: tree\n\tOwner: Neutral\n"
                                           "Ash: tree\n\tOwner: Creeps\n");
        w.Start();
        w.world->LoadComplete();
        // Turned on so that the pause check has a setting to ignore: in a match world the answer
        // must still be false.
        settings.FreezeMenuBackground = true;
        w.world->UseGameSettings(settings);
        spawner = &w.world->WorldEntity()->Get<MapEntitySpawner>();
        types.Add<ScriptMapGlobals>();
        types.Add<ScriptParticipantGlobals>();
        context = MakeContext();
    }
    ~ScriptMapGlobalsTest() override { context->Dispose(); }

    // Sets the id and the default value. No test picks another value, so the default is what a
    // lookup by this id answers.
    static std::shared_ptr<RulesLobbyOptionConfig> Option(const std::string& id, const std::string& value) {
        auto option = std::make_shared<RulesLobbyOptionConfig>();
        option->OptionId = id;
        option->DefaultValue = value;
        return option;
    }
    std::unique_ptr<ScriptContext> MakeContext() {
        ScriptContextOptions options;
        options.ReadFile = [](std::string_view) { return std::string(); };
        options.OpenLogChannel = [](std::string_view, std::string_view) {};
        options.WriteOutput = [](std::string_view) {};
        return std::make_unique<ScriptContext>(*w.world, nullptr, types, std::vector<std::string>{},
                                               std::move(options));
    }
    std::vector<ScriptValue> Run(const std::string& code) { return context->Runtime()->Run(code, "test"); }
    // Takes a Lua expression, not a statement: Is("x == y") runs "return x == y" and reads the
    // first result as a boolean.
    bool Is(const std::string& code) { return Run("return " + code).at(0).AsBoolean(); }
    // Goes through the spawner's own record rather than the script table, so it can serve as the
    // independent side of a comparison.
    SimEntity* Named(const std::string& name) { return spawner->SpawnedByName().Get(name).get(); }

    Testing::MatchWorld w;
    GameSettings settings;
    TypeRegistry types;
    MapEntitySpawner* spawner = nullptr;
    std::unique_ptr<ScriptContext> context;
};

TEST_F(ScriptMapGlobalsTest, NamedMapEntitiesAreGlobalsAndKnownByTheirIds) {
    EXPECT_TRUE(Is("Oak == Map.NamedEntity('Oak') and Ash ~= nil"));
    // The list follows the order in the map's text: Oak, Elm, Ash. Lua counts from 1, so index 2
    // is Elm.
    EXPECT_TRUE(Is("#Map.NamedEntities() == 3 and Map.NamedEntities()[2] == Elm"));
    EXPECT_TRUE(Is("Map.NamedEntity('Birch') == nil"));
    EXPECT_TRUE(Is("Map.IsNamedEntity(Oak) and Map.IsNamedEntity(Ash)"));

    // H - N < ID <= H: an entity made after the map's, even with ID H + 1,
    // is not named.
    ASSERT_EQ(spawner->LastSpawnedId(), static_cast<int32_t>(Named("Ash")->ID()));
    // With N = 3 and H the id of Ash, the named range is H - 2 to H. The new tree gets H + 1 and
    // falls just outside, although it has the same descriptor.
    std::shared_ptr<SimEntity> later = w.world->CreateEntity(true, "tree", TypeIndexedSet());
    ASSERT_EQ(later->ID(), Named("Ash")->ID() + 1);
    context->RegisterGlobal("later", later.get());
    EXPECT_FALSE(Is("Map.IsNamedEntity(later)"));
    EXPECT_TRUE(Is("#Map.AllEntities() == " + std::to_string(w.world->EntitiesById().size())));
    // The filter sees entities made by the map as well as later ones, so both matches are found.
    EXPECT_TRUE(Is("#Map.EntitiesWhere(function(e) return e == later or e == Elm end) == 2"));

    // A destroyed map entity keeps its name but is no longer found by it.
    Named("Elm")->Destroy();
    EXPECT_TRUE(Is("Map.NamedEntity('Elm') == nil and #Map.NamedEntities() == 3"));
}

TEST_F(ScriptMapGlobalsTest, CellsComeByDistanceInMapOrderAtEqualDistance) {
    const std::vector<PackedCell> cells{{0, 0}, {2, 1}, {1, 0}, {1, 2}, {0, 1}, {2, 2}, {1, 1}};
    // From (1, 1) the squared distances are 0 for the centre, 1 for its four side neighbours and 2
    // for the two corners, and each group keeps its order from the input. Comparing lengths cut to
    // whole cells would make the corners equal to the sides and put (0, 0) ahead of (2, 1).
    EXPECT_EQ(ScriptMapGlobals::SortByDistance(cells, PackedCell(1, 1)),
              (std::vector<PackedCell>{{1, 1}, {2, 1}, {1, 0}, {1, 2}, {0, 1}, {0, 0}, {2, 2}}));
    std::vector<PackedCell> all;
    Veltor::CellRegion::Enumerator walk(w.world->Map()->AllCells());
    while (walk.MoveNext()) all.push_back(walk.Current());
    context->RegisterGlobal("origin", PackedCell(3, 4));
    EXPECT_TRUE(Is("#Map.CellsByDistance(origin) == " + std::to_string(all.size())));
    EXPECT_TRUE(Is("Map.CellsByDistance(origin)[1] == origin"));
    // A filter that refuses everything gives an empty table and not nil; taking the length of nil
    // would raise an error in Lua.
    EXPECT_TRUE(Is("#Map.CellsByDistance(origin, function() return false end) == 0"));
    context->RegisterGlobal("radius", WorldLength(5120));
    EXPECT_TRUE(Is("#Map.EntitiesInCircle(Map.CentreOfCell(origin), radius, function() return false end) == 0"));
}

TEST_F(ScriptMapGlobalsTest, OptionsPauseAndParticipants) {
    // A match world is never the paused shell map, whatever the settings say.
    EXPECT_FALSE(Is("Map.IsShellMapPaused()"));
    ::Veltor::Testing::CapturedLog log;
    EXPECT_TRUE(Is("Map.LobbyOption('no-such-option') == nil"));
    // Take hands over the lines and empties the capture, so each later check sees just the lines
    // written since. A missing option costs one line here, while the variant with a fallback must
    // write none.
    std::vector<std::string> lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'no-such-option'"), std::string::npos) << lines[0];
    EXPECT_TRUE(Is("Map.LobbyOptionOr('no-such-option', 'fallback') == 'fallback'"));
    EXPECT_TRUE(log.Take().empty());
    // A script's text reaches the log short and without control characters.
    EXPECT_TRUE(Is("Map.LobbyOption('bad\\nline" + std::string(200, 'x') + "') == nil"));
    lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find('\n'), std::string::npos);
    EXPECT_NE(lines[0].find("'badline"), std::string::npos) << lines[0];
    EXPECT_LT(lines[0].size(), 150u);

    const std::size_t count = w.world->Participants().size();
    ASSERT_GT(count, 0u);
    EXPECT_TRUE(Is("#Participant.Participants() == " + std::to_string(count)));
    EXPECT_TRUE(Is("#Participant.Participants(function() return false end) == 0"));
    ParticipantObject* neutral = nullptr;
    // Keeps the first participant of that name. The lookup by name must return the same object,
    // and the lower-case spelling must find nothing.
    for (ParticipantObject* p : w.world->Participants())
        if (p->InternalName() == "Neutral" && neutral == nullptr) neutral = p;
    ASSERT_NE(neutral, nullptr);
    context->RegisterGlobal("neutral", neutral);
    EXPECT_TRUE(Is("Participant.ParticipantByName('Neutral') == neutral"));
    EXPECT_TRUE(Is("Participant.ParticipantByName('neutral') == nil"));
}

TEST_F(ScriptMapGlobalsTest, OptionsSharingAnIdAnswerWithTheFirst) {
    EXPECT_TRUE(Is("Map.LobbyOption('pace') == 'fast'"));
    EXPECT_TRUE(Is("Map.LobbyOptionOr('pace', 'none') == 'fast'"));
}

TEST_F(ScriptMapGlobalsTest, EntitiesWithTagFollowTheWorldsOrder) {
    // Ash is tagged before Oak, yet Oak is expected first. The result follows the order of the
    // entities in the world, not the order of tagging.
    Named("Ash")->Get<EntityTagsComponent>().AddTag("grove");
    Named("Oak")->Get<EntityTagsComponent>().AddTag("grove");
    Named("Elm")->Get<EntityTagsComponent>().AddTag("Grove"); // tags compare exactly
    EXPECT_TRUE(Is("#Map.EntitiesWithTag('grove') == 2"));
    EXPECT_TRUE(Is("Map.EntitiesWithTag('grove')[1] == Oak and Map.EntitiesWithTag('grove')[2] == Ash"));
    EXPECT_TRUE(Is("#Map.EntitiesWithTag('') == 0"));
}

TEST_F(ScriptMapGlobalsTest, ClosestEdgeCellsKeepTheEdgeListsOrderAtEqualDistance) {
    const std::vector<PackedCell>& edges = w.world->Map()->EdgeCells();
    ASSERT_GT(edges.size(), 4u);
    // From a cell on no axis of symmetry of the edge, several edge cells
    // lie at the nearest whole-cell distance: they come in list order.
    const PackedCell origin = edges[edges.size() / 2] + CellOffset(1, 1);
    // The first pass finds the smallest whole-cell length and the second gathers every edge cell
    // at that length, in list order. The assertion below needs at least two of them, since the
    // test compares the first with the second.
    int32_t nearest = std::numeric_limits<int32_t>::max();
    for (PackedCell edge : edges) nearest = std::min(nearest, origin.Difference(edge).Length());
    std::vector<PackedCell> tied;
    for (PackedCell edge : edges)
        if (origin.Difference(edge).Length() == nearest) tied.push_back(edge);
    ASSERT_GT(tied.size(), 1u);
    context->RegisterGlobal("origin", origin);
    context->RegisterGlobal("first", tied[0]);
    context->RegisterGlobal("second", tied[1]);
    EXPECT_TRUE(Is("Map.ClosestMatchingEdgeCell(origin) == first"));
    // Refusing the first tied cell must lead to the next one in the list at the same distance.
    // When the filter refuses every cell, the answer is nil.
    EXPECT_TRUE(Is("Map.ClosestMatchingEdgeCell(origin, function(c) return c ~= first end) == second"));
    EXPECT_TRUE(Is("Map.ClosestMatchingEdgeCell(origin, function() return false end) == nil"));
}

// Uses a bare match world without the fixture's spawner config. The table is created while the
// context is being constructed, so the missing record shows up as an exception from the
// constructor and not at the first call from a script.
TEST(ScriptMapGlobals, NeedsTheRecordOfTheMapsEntities) {
    Testing::MatchWorld w;
    w.Start();
    TypeRegistry types;
    types.Add<ScriptMapGlobals>();
    ScriptContextOptions options;
    options.OpenLogChannel = [](std::string_view, std::string_view) {};
    options.WriteOutput = [](std::string_view) {};
    EXPECT_THROW(ScriptContext(*w.world, nullptr, types, std::vector<std::string>{}, std::move(options)),
                 NullReferenceError);
}

} // namespace ScriptMapGlobalsTests
} // namespace Veltor::Common
