/*
 * Checks how the scenario manager picks a scenario from settings, starts it at the end of a frame
 * and ends the run. SpawnWorld builds a small match whose walkers may stand on chosen cells and
 * whose commands are recorded, while ShownWorld puts that match behind a renderer for the camera
 * and start-up tests. A test either selects through a settings lookup, which needs one world tick
 * before anything starts, or calls SetUpMassSpawn, which acts at once. Connection and exit status
 * are global state, so the fixtures set them up and put them back.
 */
#include "Surveys/SurveyWorld.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/Network/QuietFrameConnection.h"
#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/LocalEchoConnection.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Mods.Yarv2/Scenarios/MassSpawnCapture.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioManager.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioManagerConfig.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingLookup.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingsD.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/ScenarioControllerB.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace ScenarioManagerTests {

using Values = std::map<std::string, std::string, std::less<>>;

// std::set needs an ordering, and the packed bits give one in which two cells are equal exactly
// when their bits are. The order has no meaning on the map.
struct CellOrder {
    bool operator()(PackedCell a, PackedCell b) const noexcept { return a.Bits() < b.Bits(); }
};
using CellSet = std::set<PackedCell, CellOrder>;

// Keeps every command the world issues.
class RecordedCommands final : public WorldCommandManager {
public:
    // Stores the command in the order of issue and does not carry it out, so the walkers stay
    // where they were spawned and the tests can compare positions afterwards.
    void IssueCommand(const CommandRecord& command) override { Issued.push_back(command); }
    bool IsReplay() const override { return false; }
    int32_t SessionRandomSeed() const override { return 0; }
    int32_t NetworkFrame() const override { return 0; }
    int32_t CatchUpTargetFrame() const override { return 0; }
    std::optional<std::string> LobbyOption(std::string_view) const override { return std::nullopt; }
    int32_t FirstReadyClientIndex() const override { return 0; }
    std::vector<CommandRecord> Issued;
};

// A mover that enters only the cells the test lists; every cell when the
// list is empty and open.
class CellListStand : public Common::Testing::MadeBy, public Common::MoverConfig {
public:
    // The set is shared with the test, not copied: cells opened after the descriptor was built
    // count as well.
    CellListStand(std::shared_ptr<CellSet> cells, bool shares)
        : MadeBy(Testing::StandConfig::DefaultMake()), cells_(std::move(cells)), shares_(shares) {}
    bool CanEnterCell(const SimulationWorld&, PackedCell cell, uint8_t, const SimEntity*, int32_t) const override {
        // Membership decides alone; world, sub-cell and other entities are not looked at, and an
        // empty set admits no cell.
        return cells_->contains(cell);
    }
    bool UsesSlots() const override { return shares_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<CellListStand>("ScenarioManagerCellListStand")
                                          .Base<Common::Testing::MadeBy>()
                                          .Interface<Common::MoverConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::shared_ptr<CellSet> cells_;
    bool shares_;
};

// A current command manager over the connection, put away again after the
// test.
struct CurrentConnection {
    // Replaces whatever manager is current and does not remember it. The destructor sets none at
    // all, so an outer connection does not come back when an inner one ends.
    explicit CurrentConnection(std::unique_ptr<FrameConnection> connection) {
        SetCurrentFrameCommandManager(FrameCommandManager::CreateWithDefaults(std::move(connection)));
    }
    ~CurrentConnection() { SetCurrentFrameCommandManager(nullptr); }
};

struct LocalMatch : CurrentConnection {
    LocalMatch() : CurrentConnection(std::make_unique<LocalEchoConnection>()) {}
};

// A 16 x 16 match whose "walker" stands on the cells the test opens, with
// the manager on the world entity.
struct SpawnWorld : Common::Testing::RulesWorld {
    // The base's fields, descriptors and rule configs are filled in before Start, which brings the
    // match up from them. The open set is still empty at that point; Open fills it later through
    // the shared pointer.
    explicit SpawnWorld(WorldKind worldKind = WorldKind::Match, bool shares = false) {
        kind = worldKind;
        mapSize = 16;
        bounds = "0,0,16,16";
        commands = &recorded;
        AddDescriptor("walker", {std::make_shared<CellListStand>(open, shares)});
        AddDescriptor("wall", {std::make_shared<Common::HealthConfig>()});
        worldRuleConfigs.push_back(std::make_shared<ScenarioManagerConfig>());
        Start();
        // The exit status outlives a single test, so it is reset here and again in the destructor;
        // a run that ended with 0 or 1 would otherwise leak into the next test.
        EngineExitStatus::Set(EngineExitStatus::Running);
    }
    ~SpawnWorld() { EngineExitStatus::Set(EngineExitStatus::Running); }

    // Dereferences without a check; it relies on the ScenarioManagerConfig added in the
    // constructor.
    ScenarioManager& Manager() { return *World().WorldEntity()->GetOrDefault<ScenarioManager>(); }
    // The first n cells of the map in its own order.
    void Open(size_t n) {
        // n is a total, not an increase: after Open(4), Open(6) adds two cells, because inserting
        // one already in the set does not change its size.
        for (PackedCell cell : World().Map()->AllCells()) {
            if (open->size() >= n) break;
            open->insert(cell);
        }
    }
    void Select(Values values) {
        Manager().SelectScenarioFromSettings(World(), nullptr, ScenarioSettingLookup::FromValues(std::move(values)));
    }
    std::vector<SimEntity*> Walkers() { return WalkersOf(World()); }
    // Static, so that it also serves a world that has no fixture around it. Entities without a
    // descriptor are passed over, and the pointers remain owned by the world.
    static std::vector<SimEntity*> WalkersOf(const SimulationWorld& world) {
        std::vector<SimEntity*> found;
        for (const auto& [id, entity] : world.EntitiesById())
            if (entity->Descriptor() != nullptr && entity->Descriptor()->Name() == "walker")
                found.push_back(entity.get());
        return found;
    }

    std::shared_ptr<CellSet> open = std::make_shared<CellSet>();
    RecordedCommands recorded;
    // Declared last, so it is destroyed first: the current command manager is gone before the
    // recorder, the cell set and the base with its world.
    LocalMatch local;
};

// By default there are no orders, no camera move and no pause, so a test sees the effect of just
// the option it names.
ScenarioSettingsD MassSpawn(int32_t count, MassSpawnOrderMode orders = MassSpawnOrderMode::None,
                            MassSpawnCameraMode camera = MassSpawnCameraMode::Unchanged, bool pause = false) {
    ScenarioSettingsD settings;
    settings.Enabled = true;
    settings.EntityCount = count;
    settings.OrderMode = orders;
    settings.CameraMode = camera;
    settings.PauseAtEnd = pause;
    settings.EntityType = "walker";
    return settings;
}

TEST(ScenarioManager, WithoutKeysNothingIsQueuedAndTicksDoNothing) {
    SpawnWorld world;
    world.Open(10);
    world.Select({});
    // 40 ticks are more than a mass spawn needs to run out, so one started by mistake would have
    // left walkers behind.
    for (int i = 0; i < 40; ++i) world.World().Tick();
    EXPECT_EQ(world.Manager().EndCountdown(), -1);
    EXPECT_TRUE(world.Walkers().empty());
    EXPECT_EQ(world.Manager().ControllerA(), nullptr);
    EXPECT_EQ(world.Manager().ControllerB(), nullptr);
    EXPECT_EQ(world.Manager().ControllerC(), nullptr);
}

TEST(ScenarioManager, TheFirstGroupSwitchedOnDecidesAndLaterGroupsAreNotRead) {
    struct Case {
        const char* name;
        WorldKind kind;
        Values values;
        bool spawns;
        std::set<std::string> unread;
    };
    // The groups are asked in the order flights, impacts, surveys, mass spawn, as the unread keys
    // show. A group that is switched on settles the choice even if this kind of world does not let
    // it start: the mass spawn keys are present in the first two rows and still unused.
    const std::vector<Case> cases = {
        {"flights in an editor's world",
         WorldKind::MapEditing,
         {{"FLIGHTS", "true"},
          {"FLIGHTS_REFERENCE", VELTOR_SOURCE_DIR "/CMakeLists.txt"},
          {"MASS_SPAWN_COUNT", "100"},
          {"MASS_SPAWN_TYPE", "walker"}},
         false,
         {"IMPACTS", "SURVEYS", "MASS_SPAWN_COUNT"}},
        {"impacts in the menu's world",
         WorldKind::MenuBackground,
         {{"IMPACTS", "true"}, {"MASS_SPAWN_COUNT", "100"}, {"MASS_SPAWN_TYPE", "walker"}},
         false,
         {"SURVEYS", "MASS_SPAWN_COUNT"}},
        {"a mass spawn in an editor's world",
         WorldKind::MapEditing,
         {{"MASS_SPAWN_COUNT", "100"}, {"MASS_SPAWN_TYPE", "walker"}},
         true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpawnWorld world(c.kind);
        world.Open(4);
        std::set<std::string> read;
        const Values values = c.values;
        // Notes each key before answering, so a key that has no value counts as read too. Without
        // this record a group that was read and then dropped would look the same as one not asked.
        ScenarioSettingLookup lookup([&](std::string_view key) -> std::optional<std::string> {
            read.insert(std::string(key));
            if (auto it = values.find(key); it != values.end()) return it->second;
            return std::nullopt;
        });
        world.Manager().SelectScenarioFromSettings(world.World(), nullptr, lookup);
        // Selecting merely queues the start; the walkers appear during this tick.
        world.World().Tick();
        EXPECT_EQ(!world.Walkers().empty(), c.spawns);
        EXPECT_EQ(world.Manager().EndCountdown() >= 0, c.spawns);
        for (const std::string& key : c.unread) EXPECT_FALSE(read.contains(key)) << key;
    }
}

TEST(ScenarioManager, ABadReferencePathLeavesTheSelectionAndStartsNothing) {
    SpawnWorld world;
    world.Open(4);
    // The path is checked during the selection, so the error reaches the caller directly. The tick
    // that follows shows that nothing had been queued before the throw.
    EXPECT_THROW(world.Select({{"FLIGHTS", "true"}, {"FLIGHTS_REFERENCE", "relative/track.csv"}}),
                 InvalidOperationError);
    world.World().Tick();
    EXPECT_EQ(world.Manager().ControllerC(), nullptr);
    EXPECT_TRUE(world.Walkers().empty());
}

TEST(ScenarioManager, AGroupStartsOnlyInALocalMatch) {
    struct Case {
        const char* name;
        // Null stands for the case in which there is no command manager at all.
        std::unique_ptr<FrameConnection> connection;
    };
    std::vector<Case> cases;
    cases.push_back({"a networked match", std::make_unique<::Veltor::Testing::QuietFrameConnection>()});
    cases.push_back({"no match at all", nullptr});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpawnWorld world;
        world.Open(4);
        // SpawnWorld has already made a local connection current; it has to go first, or the null
        // case would still count as a local match.
        SetCurrentFrameCommandManager(nullptr);
        std::unique_ptr<CurrentConnection> current;
        if (c.connection != nullptr) current = std::make_unique<CurrentConnection>(std::move(c.connection));
        ::Veltor::Testing::CapturedLog log;
        // The keys would start a mass spawn in a local match, so the connection is the sole reason
        // for the refusal.
        world.Select({{"MASS_SPAWN_COUNT", "100"}, {"MASS_SPAWN_TYPE", "walker"}});
        world.World().Tick();
        EXPECT_TRUE(world.Walkers().empty());
        EXPECT_EQ(world.Manager().EndCountdown(), -1);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0], "scenarios: The mass spawn runs only in a local match; it was not started.");
    }
}

TEST(ScenarioManager, AControllerThatCannotStartIsLoggedAndEndsTheRunWithOne) {
    Testing::SurveyWorld world;
    LocalMatch local;
    // The file exists and has an absolute path, so the selection accepts it. Its content is no
    // track, which comes to light when the controller is built during the tick.
    const auto reference = world.support.Path() / "reference.csv";
    ::Veltor::Testing::WriteFileText(reference, "not,a,track\nrow\n");
    // This manager is not on the world entity, so the world does not tick it; the test does that
    // by hand.
    ScenarioManager manager;
    manager.SelectScenarioFromSettings(
        world.World(), nullptr,
        ScenarioSettingLookup::FromValues(
            {{"FLIGHTS", "true"}, {"FLIGHTS_REFERENCE", reference.string()}, {"FLIGHTS_RUN_NAME", "bad"}}));
    ::Veltor::Testing::CapturedLog log;
    // The failure has to be turned into a log line and an exit status of 1. An exception leaving
    // the tick would break the frame for everything else in it.
    EXPECT_NO_THROW(world.World().Tick());
    EXPECT_EQ(manager.ControllerC(), nullptr);
    EXPECT_EQ(EngineExitStatus::Current(), 1);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_TRUE(log.Lines().back().starts_with("scenarios: The flight run could not start: ")) << log.Lines().back();
    // With no controller left after the failed start, a further tick must simply return.
    manager.Tick();
}

TEST(ScenarioManager, TheControllerSetGetsEveryTickUntilItsRunEnds) {
    Testing::SurveyWorld world;
    LocalMatch local;
    ScenarioManager manager;
    // One type, one repetition and two ticks of observing keep the run short enough for the loop
    // below.
    manager.SelectScenarioFromSettings(world.World(), nullptr,
                                       ScenarioSettingLookup::FromValues({{"SURVEYS", "true"},
                                                                          {"SURVEYS_FILTER", "jeep"},
                                                                          {"SURVEYS_REPETITIONS", "1"},
                                                                          {"SURVEYS_OBSERVE_TICKS", "2"},
                                                                          {"SURVEYS_RUN_NAME", "managed"}}));
    EXPECT_EQ(manager.ControllerB(), nullptr); // built at the end of the frame
    world.World().Tick();
    ASSERT_NE(manager.ControllerB(), nullptr);
    EXPECT_EQ(manager.ControllerA(), nullptr);
    EXPECT_EQ(manager.ControllerC(), nullptr);
    int ticks = 0;
    // The bound of 100 turns a run that does not finish into a failed expectation instead of an
    // endless loop.
    while (!manager.ControllerB()->Finished() && ticks < 100) {
        manager.Tick();
        ++ticks;
    }
    EXPECT_TRUE(manager.ControllerB()->Finished());
    // Both cases of the one type were counted, whatever their outcome.
    EXPECT_EQ(manager.ControllerB()->Passed() + manager.ControllerB()->Failed() + manager.ControllerB()->Errored(), 2)
        << manager.ControllerB()->Passed() << " " << manager.ControllerB()->Failed();
    EXPECT_NE(EngineExitStatus::Current(), EngineExitStatus::Running);
    // The countdown belongs to the mass spawn; a survey ends through its controller and leaves it
    // at -1.
    EXPECT_EQ(manager.EndCountdown(), -1);
}

TEST(ScenarioManager, AbortingControllerAWithoutOneDoesNothing) {
    ScenarioManager manager;
    EXPECT_NO_THROW(manager.AbortControllerA());
    EXPECT_EQ(manager.ControllerA(), nullptr);
}

TEST(ScenarioManager, AMassSpawnMakesOneAttemptPerUsableCellAtMost) {
    struct Case {
        size_t open;
        int32_t count;
        size_t spawned;
    };
    // Open cells, entities asked for, entities expected. The smaller of the first two wins: 60
    // cells hold 60 of 100, 200 cells get the 100 asked for, and no cell gives none.
    for (const Case& c : std::vector<Case>{{60, 100, 60}, {200, 100, 100}, {0, 100, 0}}) {
        SCOPED_TRACE(c.open);
        SpawnWorld world;
        world.Open(c.open);
        // Called directly, the set-up runs at once, so the walkers can be counted without a tick.
        world.Manager().SetUpMassSpawn(world.World(), nullptr, MassSpawn(c.count));
        const auto walkers = world.Walkers();
        EXPECT_EQ(walkers.size(), c.spawned);
        CellSet cells;
        for (SimEntity* walker : walkers) {
            EXPECT_EQ(walker->Owner(), world.viewer);
            cells.insert(walker->Location());
        }
        // Even without a usable cell the run counts down to its end.
        EXPECT_EQ(world.Manager().EndCountdown(), ScenarioManager::MassSpawnEndCountdown);
        EXPECT_EQ(world.Manager().World(), &world.World());
    }
}

TEST(ScenarioManager, AMassSpawnThatCannotRunIsLoggedAndEndsWithOne) {
    SpawnWorld world;
    world.Open(10);
    // The same rules and map without any participant.
    SimulationWorld empty(::Veltor::Testing::LoadTestMap(*world.content, world.mapSize, world.mapSize, world.bounds),
                          &world.recorded, WorldKind::Match);
    struct Case {
        const char* name;
        SimulationWorld* world;
        std::string type;
    };
    for (const Case& c :
         std::vector<Case>{{"a missing type", &world.World(), "nothing"}, {"no player", &empty, "walker"}}) {
        SCOPED_TRACE(c.name);
        // The previous row left the status at 1, which would make the check below pass without a
        // new failure.
        EngineExitStatus::Set(EngineExitStatus::Running);
        ::Veltor::Testing::CapturedLog log;
        ScenarioSettingsD settings = MassSpawn(100);
        settings.EntityType = c.type;
        // A fresh manager for each row, so a countdown of -1 cannot be left over from an earlier
        // set-up.
        ScenarioManager manager;
        manager.SetUpMassSpawn(*c.world, nullptr, settings);
        EXPECT_TRUE(SpawnWorld::WalkersOf(*c.world).empty());
        EXPECT_EQ(manager.EndCountdown(), -1);
        EXPECT_EQ(EngineExitStatus::Current(), 1);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST(ScenarioManager, PairsAreSetAgainstEachOtherAndAnOddLastEntityGetsNoCommand) {
    SpawnWorld world;
    world.Open(5);
    world.Manager().SetUpMassSpawn(world.World(), nullptr, MassSpawn(5, MassSpawnOrderMode::Pairs));
    const auto& issued = world.recorded.Issued;
    // Five walkers make two pairs with two commands each; the fifth has no partner and gets none.
    // This is an ASSERT because the loop indexes up to issued[3].
    ASSERT_EQ(issued.size(), 4u);
    for (size_t pair = 0; pair < 2; ++pair) {
        const CommandRecord& first = issued[2 * pair];
        const CommandRecord& second = issued[2 * pair + 1];
        EXPECT_EQ(first.Name(), ScenarioManager::PairCommand);
        // The two commands of a pair point at each other: the target of one is the subject of the
        // other.
        EXPECT_EQ(first.Target().TargetEntity(), second.Subject());
        EXPECT_EQ(second.Target().TargetEntity(), first.Subject());
        EXPECT_FALSE(first.Queued());
        // The odd one of a pair belongs to the opponent.
        EXPECT_EQ(first.Subject()->Owner(), world.viewer);
        EXPECT_EQ(second.Subject()->Owner(), world.enemy);
    }
}

TEST(ScenarioManager, PairsWithoutAnOpponentAllBelongToTheOwner) {
    SpawnWorld world;
    world.Open(4);
    // With both hostile masks at zero the viewer has no opponent left to own the second walker of
    // a pair, so the owner has to take all four.
    world.enemy->SetHostileMask(0);
    world.enemy->SetAlliedMask(3);
    world.viewer->SetAlliedMask(6);
    world.viewer->SetHostileMask(0);
    world.Manager().SetUpMassSpawn(world.World(), nullptr, MassSpawn(4, MassSpawnOrderMode::Pairs));
    const auto walkers = world.Walkers();
    ASSERT_EQ(walkers.size(), 4u);
    for (SimEntity* walker : walkers) EXPECT_EQ(walker->Owner(), world.viewer);
}

TEST(ScenarioManager, TheFarEndModeMirrorsTheEntitiesAgainstTheCellList) {
    SpawnWorld world;
    // The even number matters for a mirror: if cell i goes to 5 - i, no cell is its own image,
    // whereas the middle one of five would be.
    world.Open(6);
    world.Manager().SetUpMassSpawn(world.World(), nullptr, MassSpawn(3, MassSpawnOrderMode::FarEnd));
    const auto& issued = world.recorded.Issued;
    ASSERT_EQ(issued.size(), 3u);
    CellSet targets;
    for (const CommandRecord& command : issued) {
        EXPECT_EQ(command.Name(), ScenarioManager::FarEndCommand);
        ASSERT_TRUE(command.Target().Cell().has_value());
        targets.insert(*command.Target().Cell());
        // No entity is sent to the cell it stands on.
        EXPECT_NE(*command.Target().Cell(), command.Subject()->Location());
    }
    // The set drops duplicates, so a size of three proves that no two walkers share a target.
    EXPECT_EQ(targets.size(), 3u);
}

// The end ends the program: with 0, unless a failure set its status first.
TEST(ScenarioManager, TheEndActionRunsOnceOnTheTwentySixthTick) {
    struct Case {
        bool pause;
        int32_t statusBefore;
        int32_t statusAfter;
    };
    // Without a pause and with one, a running program ends with 0; in the third row the 1 set
    // beforehand has to survive the end action.
    for (const Case& c :
         {Case{false, EngineExitStatus::Running, 0}, Case{true, EngineExitStatus::Running, 0}, Case{false, 1, 1}}) {
        SCOPED_TRACE(c.pause);
        SCOPED_TRACE(c.statusBefore);
        SpawnWorld world;
        world.Open(3);
        world.Manager().SetUpMassSpawn(world.World(), nullptr,
                                       MassSpawn(3, MassSpawnOrderMode::None, MassSpawnCameraMode::Unchanged, c.pause));
        // Set after the set-up, so that it stands for a failure that happens while the countdown
        // is under way.
        EngineExitStatus::Set(c.statusBefore);
        ::Veltor::Testing::CapturedLog log;
        // The manager is ticked by hand instead of through the world, which keeps the count exact:
        // 25 quiet ticks, then the one that acts.
        for (int tick = 1; tick <= 25; ++tick) world.Manager().Tick();
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_FALSE(world.World().Paused());
        EXPECT_EQ(EngineExitStatus::Current(), c.statusBefore);
        world.Manager().Tick();
        EXPECT_EQ(log.Lines(), std::vector<std::string>{"scenarios: The mass spawn run is over."});
        EXPECT_EQ(world.World().Paused(), c.pause);
        EXPECT_EQ(world.Manager().EndCountdown(), -1);
        EXPECT_EQ(EngineExitStatus::Current(), c.statusAfter);
        // 30 more ticks are longer than the whole countdown, so an end action that armed itself
        // again would log a second line.
        for (int tick = 0; tick < 30; ++tick) world.Manager().Tick();
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

// Gives the renderer a fixed window size and ignores requests to resize, so no real window is
// needed.
struct FakeTarget final : WorldRenderTarget {
    Int2Pair WindowSize() const override { return {1024, 768}; }
    void ResizeWorldBuffer(Int2Pair) override {}
};

// The world shown by a presenter, as the program shows a loaded match.
struct ShownWorld {
    explicit ShownWorld(size_t open) {
        world.Open(open);
        // The renderer takes over ownership of the simulated world here; the fixture goes on using
        // it through World() but must not destroy it.
        renderer = std::make_unique<WorldRenderer>(std::move(world.owned), target, viewSizes, graphics);
    }
    // The order matters. What the fixture keeps is released first, while the simulated world still
    // exists, and then the renderer goes and takes that world with it. Left to the members alone,
    // the renderer would be destroyed first and the kept objects after it.
    ~ShownWorld() {
        world.kept.clear();
        renderer.reset();
    }
    SpawnWorld world;
    FakeTarget target;
    ViewSizeDefaults viewSizes;
    GraphicsSettings graphics;
    // Declared last because it is built from the world, target, view sizes and settings above it.
    std::unique_ptr<WorldRenderer> renderer;
};

TEST(ScenarioManager, ShowingAWorldWithTheRunnersKeysSetStartsAMassSpawnThatEndsItself) {
    ::setenv("VELTOR_SCENARIO_MASS_SPAWN_COUNT", "100", 1);
    ::setenv("VELTOR_SCENARIO_MASS_SPAWN_TYPE", "walker", 1);
    ::setenv("VELTOR_SCENARIO_MASS_SPAWN_PAUSE", "true", 1);
    // The keys are already set in the environment, but building the world and renderer does not
    // start anything; the selection waits for LoadComplete.
    ShownWorld shown(30);
    ::Veltor::Testing::CapturedLog log;
    // The environment is read during this call. The keys are removed right after it, so the spawn
    // in the coming tick works from settings already taken over, and later tests do not find them.
    shown.renderer->LoadComplete();
    ::unsetenv("VELTOR_SCENARIO_MASS_SPAWN_COUNT");
    ::unsetenv("VELTOR_SCENARIO_MASS_SPAWN_TYPE");
    ::unsetenv("VELTOR_SCENARIO_MASS_SPAWN_PAUSE");
    SimulationWorld& world = shown.renderer->World();
    world.Tick(); // the set-up runs at the end of this frame
    EXPECT_EQ(shown.world.Walkers().size(), 30u);
    // Stops at the pause that the end action sets, and after 26 frames at the latest, so a missing
    // pause shows up as a failed check.
    for (int tick = 0; tick < 26 && !world.Paused(); ++tick) world.Tick();
    EXPECT_TRUE(world.Paused());
    EXPECT_EQ(shown.world.Manager().EndCountdown(), -1);
    EXPECT_EQ(EngineExitStatus::Current(), 0);
    // Starting up may log lines of its own, so the last line is compared and not the whole log.
    ASSERT_GE(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines().back(), "scenarios: The mass spawn run is over.");
}

TEST(ScenarioManager, TheCameraGoesToTheEntitiesOrTheFirstCellOrStays) {
    struct Case {
        const char* name;
        MassSpawnCameraMode mode;
        size_t open;
        bool moves;
    };
    // In the second row nothing was spawned and there is nothing to look at, so the view stays.
    // The map corner needs no entity, which is why it moves the view even with no open cell.
    const std::vector<Case> cases = {
        {"on the entities", MassSpawnCameraMode::Entities, 4, true},
        {"on the entities, none spawned", MassSpawnCameraMode::Entities, 0, false},
        {"on the first cell", MassSpawnCameraMode::MapCorner, 0, true},
        {"unchanged", MassSpawnCameraMode::Unchanged, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownWorld shown(c.open);
        Viewport& view = shown.renderer->Viewport();
        // Starts the view at a known place away from the targets, so that any move shows as a
        // changed centre. The value is read back afterwards because the viewport may adjust what
        // it was given.
        view.SetCentre({5000, 5000});
        const Int2Pair before = view.Centre();
        shown.world.Manager().SetUpMassSpawn(shown.renderer->World(), shown.renderer.get(),
                                             MassSpawn(4, MassSpawnOrderMode::None, c.mode));
        EXPECT_EQ(view.Centre() != before, c.moves);
    }
}

TEST(ScenarioManager, TheCaptureAsksThePositioningOfTheType) {
    SpawnWorld world;
    world.Open(1);
    MassSpawnCapture capture;
    capture.World = &world.World();
    capture.Owner = world.viewer;
    EXPECT_FALSE(capture.CanSpawnAt(*world.open->begin())); // no positioning
    // Takes the mover config from the descriptor, as found by its interface; from here on
    // CanSpawnAt depends on the cell list, which holds just this one cell.
    capture.Positioning = (*world.World().EntityDescriptors())["walker"].ConfigsOfType<Common::MoverConfig>().front();
    EXPECT_TRUE(capture.CanSpawnAt(*world.open->begin()));
    // Neither the owner itself nor an ally counts as an opponent; hostility is what decides, not
    // merely being someone else.
    EXPECT_FALSE(capture.IsOpponent(*world.viewer));
    EXPECT_FALSE(capture.IsOpponent(*world.ally));
    EXPECT_TRUE(capture.IsOpponent(*world.enemy));
}

} // namespace ScenarioManagerTests
} // namespace Veltor::Yarv2
