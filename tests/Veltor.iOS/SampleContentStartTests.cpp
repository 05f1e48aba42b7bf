// The engine on the bundled sample content, as the veltor program sets it
// up, on the headless platform.

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/Matches/ConnectionRegistry.h"
#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/Content/ContentMapCache.h"
#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/ContentMapStatusChecks.h"
#include "Veltor.Game/Context/MapCacheFactory.h"
#include "Veltor.Game/Context/RulesContextCreator.h"
#include "Veltor.Game/Context/StandardContentPresentation.h"
#include "Veltor.Game/Graphics/Interface/CursorManager.h"
#include "Veltor.Game/Hosting/LobbyMapRules.h"
#include "Veltor.Game/Hosting/MapStatusCache.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Map/MapLintRule.h"
#include "Veltor.Game/Map/MapMetadata.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/NetworkConnection.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Settings/ServerSettingsSection.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/DelayedActionQueue.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"
#include "Veltor.Game/Support/Diagnostics/TraceSnapshot.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponRules.h"
#include "Veltor.Mods.Common/Server/ContentLobbyRules.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSetSource.h"
#include "Veltor.iOS/RegisterTypes.h"

#include "TestSupport/Network/ReplayRecordBytes.h"
#include "TestSupport/Files/TempSupportDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>
#include <string>
#include <vector>

namespace Veltor {
namespace SampleContentStartTests {

// Runs the game thread's posted work until the flag is set (20 s at most).
void RunGameStepsUntil(const std::atomic<bool>& done) {
    // The steady clock keeps the limit independent of changes to the system time. Reaching the
    // limit raises no failure here; the loop just returns.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done && std::chrono::steady_clock::now() < end) {
        // The actions run on the calling thread. In these tests that is the thread that started
        // the engine, so a host thread blocked on a question gets its answer during this call, and
        // the short sleep afterwards leaves it time to go on.
        RunDueDelayedActions();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

namespace fs = std::filesystem;

// Finds fault with every map it is shown, naming the map and its title.
class PickyMapLint final : public Object, public MapLintRule {
public:
    static const TypeInfo& StaticType() {
        // A function-local static is built once, on the first call, and each later call returns
        // the same description.
        static const TypeInfo& info =
            TypeInfo::Describe<PickyMapLint>("PickyMapLint").Interface<MapLintRule>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    void Run(const Report& onError, const Report& onWarning, std::string_view mapId, const MapMetadata& map,
             const MapRules&) override {
        // The warning carries the map's id and the error its title, so a test can tell from the
        // texts that both arguments belong to the map asked for.
        onWarning("looked at " + std::string(mapId));
        onError("the title " + map.Title + " is too plain");
    }
};

// Breaks on every map: the checks after it still run.
class BrokenMapLint final : public Object, public MapLintRule {
public:
    static const TypeInfo& StaticType() {
        // The name described here, not the C++ class name as such, is what the test expects at the
        // head of the reported failure: "BrokenMapLint failed: ...".
        static const TypeInfo& info =
            TypeInfo::Describe<BrokenMapLint>("BrokenMapLint").Interface<MapLintRule>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    void Run(const Report&, const Report&, std::string_view, const MapMetadata&, const MapRules&) override {
        // Both the type and the text of this exception turn up in the expected error, so changing
        // either means changing the test's string too.
        throw InvalidOperationError("no map suits it");
    }
};

// Starts the engine anew for each test, on a copy of the sample package inside a temporary support
// folder. A derived fixture can alter that copy through PreparePackage without touching the source
// tree. The application, the settings and the paths are process-wide state, which is why they are
// reset both before and after a test.
class SampleContentStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        // Skipping leaves SetUp at once and the test body does not run, but TearDown still does.
        // Its resets therefore also have to work when the engine was never configured.
        if (!fs::exists(font)) GTEST_SKIP() << "the sample content's font is not installed";
        ApplicationCore::ResetForTesting();
        ResetSettingsForTesting();
        PlatformPaths::ResetForTesting();
        PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
        // Pointing the support directory at the temporary folder keeps the run away from the
        // support files of the user who runs the tests.
        PlatformPaths::SetSupportDirectoryOverride(support.Path().string());
        const fs::path package = support.Path() / "content" / "sample";
        // Only the parent is created here: the recursive copy makes the "sample" folder itself,
        // but not any missing folders above it.
        fs::create_directories(package.parent_path());
        fs::copy(fs::path(VELTOR_SOURCE_DIR) / "content" / "sample", package, fs::copy_options::recursive);
        fs::create_directories(package / "fonts");
        // The font comes from the system. Overwriting lets the step succeed even if the package
        // already holds a file of that name.
        fs::copy_file(font, package / "fonts" / "DejaVuSans.ttf", fs::copy_options::overwrite_existing);
        // Comes after the last copy, so that an override sees the whole package and nothing
        // overwrites its changes, and before the engine starts, so that they are what gets loaded.
        // The virtual call reaches the derived class because SetUp runs after construction.
        PreparePackage(package);

        // The types go in before the runtime and the rules creator are given the registry. The
        // link stays live: a lint rule that a test adds later is still found by the content's
        // checks.
        iOS::RegisterAllTypes(registry);
        auto runtime = std::make_shared<ContentRuntime>(registry);
        // The two calls nest: what WithTerrainTileSets returns is handed to WithWeapons, and the
        // creator receives the combined result.
        runtime->Rules =
            std::make_shared<RulesContextCreator>(Common::WithWeapons(Common::WithTerrainTileSets(), registry));
        runtime->MapCaches = MakeMapCacheFactory();
        runtime->Presentation = MakeStandardContentPresentation();
        ApplicationCore::Hooks hooks;
        hooks.Runtime = runtime;
        hooks.LobbyRules = &Common::ContentLobbyRules::Create;
        // The hooks have to be in place before InitializeApplication, which starts the engine with
        // them.
        ApplicationCore::Configure(std::move(hooks));
        // ContentRoot names the folder above the package, and Mod=sample picks the package within
        // it. The string has a name of its own because argv holds a bare pointer into it until the
        // arguments are parsed.
        std::string root = "ContentRoot=" + (support.Path() / "content").string();
        const char* argv[] = {"veltor", "Mod=sample", root.c_str(), "Game.Platform=Headless"};
        // The count must match the entries of argv: the program's name and three words make 4.
        ApplicationCore::InitializeApplication(LaunchArguments::FromCommandLine(4, argv));
    }
    void TearDown() override {
        // Done here rather than left to destructors: the registry and the temporary folder are
        // members, so they still exist while the engine goes down.
        ApplicationCore::ResetForTesting();
        ResetSettingsForTesting();
        PlatformPaths::ResetForTesting();
    }
    // Changes the copied package before the engine loads it.
    virtual void PreparePackage(const fs::path&) {}

    Testing::TempSupportDirectory support;
    TypeRegistry registry;
};

// Loads a map twice on one manager. The first load begins the match: the network frame becomes 1
// and GameStarted is raised. The second finds the match under way, so it must replace the world
// and leave the frame count and the started state alone.
TEST_F(SampleContentStartTest, AMapStartsTheMatchOnlyWhenItHasNotBegun) {
    int started = 0;
    int mapStarts = 0;
    // Both handlers are added before the first load, so that the counters include it.
    ApplicationCore::GameStarted().Add([&] { ++started; });
    ApplicationCore::MapStarting().Add([&] { ++mapStarts; });
    std::string shellMap = ApplicationCore::ChooseShellMap();
    ApplicationCore::LoadShellMap();
    FrameCommandManager* manager = ApplicationCore::CurrentManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(ApplicationCore::Presenter(), nullptr);
    EXPECT_EQ(manager->NetworkFrame(), 1);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(ApplicationCore::IsCurrentManagerWorld(ApplicationCore::Presenter()->World()));

    // A client that joined a running match keeps the host's frames.
    manager->SetNetworkFrame(3);
    // The frame is 3 at this point, so the match counts as begun and must not be set back to frame
    // 1.
    ApplicationCore::StartMap(shellMap, WorldKind::Match);
    EXPECT_EQ(ApplicationCore::CurrentManager(), manager);
    EXPECT_EQ(manager->NetworkFrame(), 3);
    EXPECT_EQ(started, 1);
    // The shell map raised both events and the second start only MapStarting, which makes 2 map
    // starts against 1 game start.
    EXPECT_EQ(mapStarts, 2);
    ASSERT_NE(ApplicationCore::Presenter(), nullptr);
    // Compares addresses: the manager has to hold the very world the new presenter shows, not one
    // left from the first load.
    EXPECT_EQ(manager->World(), &ApplicationCore::Presenter()->World());
}

// The sample content's own cursor set, which defines the default cursor.
class SampleContentWithCursorsTest : public SampleContentStartTest {};

TEST_F(SampleContentWithCursorsTest, AMapStartClearsTheCursorAndItsGameStartSetsTheDefault) {
    CursorManager* cursors = ApplicationCore::Cursors();
    ASSERT_NE(cursors, nullptr);
    std::vector<bool> shownWhileStarting;
    // Adds one entry for each map start, so the later comparison with a single false proves two
    // things: one map was started, and no cursor was set while it was.
    ApplicationCore::MapStarting().Add([&] { shownWhileStarting.push_back(cursors->Current() != nullptr); });
    const CursorManager::Entry* atGameStart = nullptr;
    ApplicationCore::GameStarted().Add([&] { atGameStart = cursors->Current(); });
    // Rendering a frame first gives the manager a cursor. Without it the check during the map
    // start would pass merely because none had ever been set.
    ApplicationCore::RenderFrame();
    ASSERT_NE(cursors->Current(), nullptr);
    ApplicationCore::LoadShellMap();
    EXPECT_EQ(shownWhileStarting, (std::vector<bool>{false}));
    ASSERT_NE(atGameStart, nullptr);
    EXPECT_EQ(atGameStart->Name, ApplicationCore::DefaultCursorName);
}

TEST_F(SampleContentStartTest, EachStageOfAMapStartIsATraceScope) {
    ApplicationCore::LoadShellMap();
    std::vector<std::string> stages;
    // Only Begin records are kept, so that a stage counts once, and the list follows the order in
    // which the stages were entered.
    for (const TraceRecord& record : TraceEventRing::Snapshot().Records)
        if (record.Kind == TraceEventKind::Begin && record.Name.starts_with("StartMap.")) stages.push_back(record.Name);
    const std::vector<std::string> expected = {"StartMap.DisposePresenter", "StartMap.Announce",
                                               "StartMap.BuildWorld",       "StartMap.Presenter",
                                               "StartMap.CompleteLoad",     "StartMap.StartGame"};
    // Guards the subtraction below, which would step before the start of the list if it held fewer
    // than six stages. Only the last six are compared, so stages recorded earlier do no harm: of 8
    // entries, those from index 2 on count.
    ASSERT_GE(stages.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(stages.end() - static_cast<std::ptrdiff_t>(expected.size()), stages.end()),
              expected);
}

TEST_F(SampleContentStartTest, AHostedServerKnowsTheMapsOfTheContentsCache) {
    const std::string shellMap = ApplicationCore::ChooseShellMap();
    ASSERT_FALSE(shellMap.empty());
    ServerSettingsSection settings;
    settings.Port = 0; // an ephemeral port on 127.0.0.1
    settings.ListenAddress = "127.0.0.1";
    ASSERT_EQ(ApplicationCore::StartHostedServer(settings).size(), 1u);
    Server* server = ApplicationCore::HostedServer();
    ASSERT_NE(server, nullptr);
    EXPECT_TRUE(server->IsMapAllowed(shellMap));
    EXPECT_FALSE(server->IsMapUnavailable(shellMap));
    // The counterpart to the line above: a server that called no map unavailable would pass that
    // one as well.
    EXPECT_TRUE(server->IsMapUnavailable("no-such-map"));
}

// StartConfiguredGame takes one of two ways, depending on the current manager. With the shell
// map's manager it hosts a server on the configured map and joins it over the network. With a
// replay's manager it opens the same file again under a new manager.
TEST_F(SampleContentStartTest, AConfiguredGameHostsItsMapOrStartsAWatchedReplayAgain) {
    const std::string shellMap = ApplicationCore::ChooseShellMap();
    ApplicationCore::LoadShellMap();
    FrameCommandManager* shell = ApplicationCore::CurrentManager();
    shell->GameSetup().GlobalSettings.MapId = shellMap;
    // Read before the call, because StartConfiguredGame writes a new seed into this same setup.
    const int32_t seed = shell->GameSetup().GlobalSettings.RandomSeed;
    ApplicationCore::StartConfiguredGame();
    EXPECT_NE(shell->GameSetup().GlobalSettings.RandomSeed, seed);
    ASSERT_NE(ApplicationCore::HostedServer(), nullptr);
    EXPECT_EQ(ApplicationCore::HostedServer()->Settings().Map, shellMap);
    // The cast gives null for any other kind of connection, so this shows that the game is played
    // through the server and not locally.
    EXPECT_NE(dynamic_cast<NetworkConnection*>(&ApplicationCore::CurrentManager()->Connection()), nullptr);

    const fs::path path = support.Path() / "watched.vreplay";
    {
        std::vector<uint8_t> bytes = Testing::ReplayRecordBytes({}, true);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the replay is started from it. Binary mode writes the bytes unchanged.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    StartReplayFile(path);
    // A shared handle keeps the old manager alive past the restart. It can then still be asked
    // whether it was disposed, and the new manager cannot end up at the same address, which the
    // comparison of the two pointers relies on.
    std::shared_ptr<FrameCommandManager> watched = CurrentFrameCommandManagerHandle();
    watched->GameSetup().GlobalSettings.MapId = shellMap;
    ApplicationCore::StartConfiguredGame();
    FrameCommandManager* again = ApplicationCore::CurrentManager();
    ASSERT_NE(again, watched.get());
    EXPECT_TRUE(watched->Disposed());
    EXPECT_TRUE(again->Connection().IsReplay());
    // The registry finds the file by connection, so this shows that the new connection plays the
    // same recording.
    EXPECT_EQ(ConnectionRegistry::TryGetEntry(&again->Connection()), path);
    // Nothing was sent to a host for it.
    EXPECT_TRUE(again->ImmediateCommands().empty());
}

TEST_F(SampleContentStartTest, TheHostsMapChecksRunOnTheContentsThread) {
    const std::string shellMap = ApplicationCore::ChooseShellMap();
    ServerSettingsSection settings;
    settings.Port = 0;
    settings.ListenAddress = "127.0.0.1";
    ApplicationCore::StartHostedServer(settings);
    Server* server = ApplicationCore::HostedServer();
    ASSERT_NE(server, nullptr);
    // The host thread's question is answered by the game thread's next steps.
    std::atomic<bool> done = false;
    // Needs no atomic: the host thread writes it before setting done, and it is read after the
    // join.
    int32_t status = 0;
    std::thread host([&] {
        status = server->MapStatuses().GetStatus(shellMap);
        done = true;
    });
    RunGameStepsUntil(done);
    host.join();
    // The shell map brings rules of its own.
    EXPECT_EQ(status, MapStatusCache::Usable | MapStatusCache::OwnRules);

    // Every lint rule of the content's code runs over the examined map.
    registry.Add<BrokenMapLint>();
    // Added after the broken rule, so that its texts show the run went on past the exception. The
    // errors are expected in this same order.
    registry.Add<PickyMapLint>();
    // A set of checks apart from the server's, so that the test can close it. The direct calls
    // below are made on the game thread itself and return without any queued work being run in
    // between.
    auto checks = std::make_shared<ContentMapStatusChecks>(*ApplicationCore::Content());
    // At this point Examine has not yet been called for the map. Further down, after Examine, the
    // run goes through.
    EXPECT_THROW(checks->RunLintChecks(shellMap, {}, {}), InvalidOperationError);
    // A map the cache lacks is an error, and leaves no entry behind.
    EXPECT_THROW(checks->Examine("no-such-map"), KeyNotFoundError);
    EXPECT_EQ(ApplicationCore::Content()->MapCache()->StatusSnapshot("no-such-map"), std::nullopt);
    const MapStatusChecks::MapFacts facts = checks->Examine(shellMap);
    EXPECT_TRUE(facts.NeedsCheck);
    EXPECT_TRUE(facts.BringsRules);
    // The shell map defines no players of its own.
    EXPECT_EQ(facts.DefinitionCount, 0);
    std::vector<std::string> errors, warnings;
    // The texts are copied at once, since the views may point at strings that live only as long as
    // the rule's call, as those built by PickyMapLint do.
    checks->RunLintChecks(
        shellMap, [&](std::string_view text) { errors.emplace_back(text); },
        [&](std::string_view text) { warnings.emplace_back(text); });
    EXPECT_EQ(warnings, (std::vector<std::string>{"looked at " + shellMap}));
    // One error stands for the exception of the broken rule and one comes from the picky rule. The
    // assertion also guards the indexing below.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "BrokenMapLint failed: Veltor::InvalidOperationError: no map suits it");
    EXPECT_TRUE(errors[1].ends_with(" is too plain")) << errors[1];

    // Closed checks let a waiting host thread go, and later questions fail.
    std::atomic<bool> refused = false;
    // Counted before the thread starts. Taken later, the count might already include the question,
    // and the wait below would run to its deadline.
    const std::size_t queued = SharedDelayedActionQueue()->Count();
    std::thread waiting([&] {
        try {
            // Blocks until the game thread answers. This test holds the answer back on purpose, so
            // Close is what releases the call.
            checks->Examine(shellMap);
        } catch (const ObjectDisposedError&) {
            refused = true;
        }
    });
    // Closed once the question is posted for the game thread, so that the
    // host thread is waiting for its answer.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The loop only sleeps and must not run the due actions: that would answer the question, and
    // the thread would finish without being refused.
    while (SharedDelayedActionQueue()->Count() == queued && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GT(SharedDelayedActionQueue()->Count(), queued) << "the host thread's question was posted";
    // Has to come before the join, which would otherwise wait for a thread that nobody answers.
    checks->Close();
    waiting.join();
    EXPECT_TRUE(refused);
    EXPECT_THROW(checks->Examine(shellMap), ObjectDisposedError);
    // What was posted for it finds the checks closed and does nothing.
    RunDueDelayedActions();
}

TEST_F(SampleContentStartTest, TheHostsMapCacheCallsRunOnTheContentsThread) {
    const std::string shellMap = ApplicationCore::ChooseShellMap();
    ServerSettingsSection settings;
    settings.Port = 0;
    settings.ListenAddress = "127.0.0.1";
    ApplicationCore::StartHostedServer(settings);
    Server* server = ApplicationCore::HostedServer();
    ASSERT_NE(server, nullptr);
    const HostContent& content = server->Content();
    // The hooks are tested before any is called, since an unset one could not be.
    ASSERT_TRUE(content.AvailableMapsWithFlag && content.ChooseInitialMap && content.QueryMapDetails &&
                content.LookUpMap);
    // Asked from another thread, answered by the game thread's steps.
    std::atomic<bool> done = false;
    // An empty optional equals no string, so the comparison fails if no map was chosen.
    std::optional<std::string> chosen;
    std::vector<std::string> flagged;
    std::thread host([&] {
        chosen = content.ChooseInitialMap(shellMap);
        flagged = content.AvailableMapsWithFlag(0);
        done = true;
    });
    RunGameStepsUntil(done);
    host.join();
    EXPECT_EQ(chosen, shellMap);
    EXPECT_NE(std::find(flagged.begin(), flagged.end(), shellMap), flagged.end());
    // Without a map repository a lookup fails at once, and a pool query
    // is left alone.
    int32_t failures = 0;
    // The failure callback runs before LookUpMap returns, which is why the count can be read
    // straight away. The other callback turns a find into a test failure.
    content.LookUpMap(
        "no-such-map", [](std::string) { ADD_FAILURE() << "found"; }, [&] { ++failures; });
    EXPECT_EQ(failures, 1);
    EXPECT_NO_THROW(content.QueryMapDetails({"no-such-map"}));
}

// The sample rules with a briefing on the world's entity.
class SampleContentWithBriefingTest : public SampleContentStartTest {
protected:
    void PreparePackage(const fs::path& package) override {
        const fs::path world = package / "rules" / "world.yaml";
        std::ifstream in(world);
        // Reads the whole file into memory, because opening it for writing below truncates it.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string::size_type at = text.find("World:\n");
        // A fatal failure leaves only this function and SetUp continues, but the test body is then
        // not run.
        ASSERT_NE(at, std::string::npos);
        // "World:\n" is 7 characters long, so the text goes in at the start of the line after it:
        // found at offset 0, it is inserted at 7. One tab places MissionData under World, and two
        // place Briefing under MissionData.
        text.insert(at + 7, "\tMissionData:\n\t\tBriefing: Hold the ford.\n");
        std::ofstream(world, std::ios::trunc) << text;
    }
};

TEST_F(SampleContentWithBriefingTest, TheHostedLobbyReadsAMapsRulesOnTheContentsThread) {
    ServerSettingsSection settings;
    settings.Port = 0;
    settings.ListenAddress = "127.0.0.1";
    ApplicationCore::StartHostedServer(settings);
    Server* server = ApplicationCore::HostedServer();
    ASSERT_NE(server, nullptr);
    const HostContent& content = server->Content();
    ASSERT_TRUE(content.LobbyRulesOf && content.MapBriefingOf && content.AvailableMapsWithFlag && content.MapTitleOf);
    std::atomic<bool> done = false;
    std::shared_ptr<const LobbyMapRules> rules;
    std::shared_ptr<const LobbyMapRules> again;
    std::shared_ptr<const LobbyMapRules> missing;
    std::optional<std::string> briefing;
    std::thread host([&] {
        // The map is looked up by its title. If none is called Duel, rules stays null and the
        // assertion after the join reports it.
        for (const std::string& uid : content.AvailableMapsWithFlag(0))
            if (content.MapTitleOf(uid) == "Duel") {
                rules = content.LobbyRulesOf(uid);
                // Asked a second time to compare the two pointers: equal shared pointers mean the
                // same object, so the rules were not built again.
                again = content.LobbyRulesOf(uid);
                briefing = content.MapBriefingOf(uid);
            }
        // An unknown map must give null and not an exception, which would leave the thread's
        // function and end the whole program.
        missing = content.LobbyRulesOf("no-such-map");
        done = true;
    });
    RunGameStepsUntil(done);
    host.join();
    ASSERT_NE(rules, nullptr);
    // Kept while the map's record stays the same.
    EXPECT_EQ(again, rules);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(briefing, "Hold the ford.");

    EXPECT_EQ(rules->SpawnPointCount(), 2);
    std::vector<std::string> names;
    // A player without a name appears in the list as an empty text, so the comparison fails
    // instead of the access.
    for (const PlayerReference& definition : rules->PlayerDefinitions()) names.push_back(definition.Name.value_or(""));
    EXPECT_EQ(names, (std::vector<std::string>{"Neutral", "Multi0", "Multi1"}));
    EXPECT_EQ(rules->Factions().size(), 3u);
    // The normal computer first (the one Add bots seats), then the easy and
    // the hard one, then the one that does nothing.
    std::vector<std::string> bots;
    // Joining type and name lets one comparison check both, along with the order.
    for (const MapBot& bot : rules->Bots()) bots.push_back(bot.Type + ": " + bot.Name);
    EXPECT_EQ(bots, (std::vector<std::string>{"skirmish: Computer", "easy: Easy bot", "hard: Hard bot",
                                              "passive: Passive computer"}));
    // The colour manager moves a request off a colour in use and says why.
    MtRandom random(7);
    // The requested colour is also the only one in use, so the request is bound to clash.
    const std::vector<ArgbColor> used{ArgbColor(0xFFCC2020)};
    std::string key;
    const ArgbColor chosen =
        rules->ValidColour(used[0], random, {}, used, [&](std::string_view message) { key = std::string(message); });
    EXPECT_NE(chosen, used[0]);
    EXPECT_FALSE(key.empty());
}

} // namespace SampleContentStartTests
} // namespace Veltor
