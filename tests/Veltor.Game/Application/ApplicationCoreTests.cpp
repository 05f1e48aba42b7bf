/*
 * Takes the application core through its life on a temporary package: start-up and its failures,
 * content set-up, logic and render steps, hosting, relaunch and release. The core, the settings
 * and the platform paths are the process's state, so the fixtures reset them before and after a
 * test. A test writes the package with Install, hands over the hooks with Configure and then
 * starts with words built by Arguments, in that order; a derived fixture does all three in its
 * set-up. Load screens named in the manifest steer the set-up and note what reached them. The
 * plain tests cover helpers that need no running application.
 */
#include "Veltor.Game/Application/ApplicationCore.h"

#include "Veltor.Game/Application/Performance/BenchmarkRun.h"
#include "Veltor.Game/Application/Matches/ConnectionRegistry.h"
#include "Veltor.Game/Application/Matches/CoreCommandHost.h"
#include "Veltor.Game/Application/Matches/ExternalContentReference.h"
#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Game/Application/Launch/HostEntry.h"
#include "Veltor.Game/Application/Launch/LaunchContext.h"
#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/Application/Launch/PackageRegistrations.h"
#include "Veltor.Game/Application/Performance/PerfSeriesRegistry.h"
#include "Veltor.Game/Application/Launch/ProcessLaunch.h"
#include "Veltor.Game/Application/ScreenshotPaths.h"
#include "Veltor.Game/Application/Matches/ShellMapChoice.h"
#include "Veltor.Game/Application/Diagnostics/WatchdogThread.h"
#include "Veltor.Game/Content/HostOptions/ContentLoaderFilter.h"
#include "Veltor.Game/Content/HostOptions/ContentOptionsHolder.h"
#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Content/Services/ContentServiceSet.h"
#include "Veltor.Game/Content/HostOptions/PendingContent.h"
#include "Veltor.Game/Content/HostOptions/PreparedContent.h"
#include "Veltor.Game/Content/LoadScreen.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/ContentHost.h"
#include "Veltor.Game/Context/StandardContentPresentation.h"
#include "Veltor.Game/Graphics/Interface/CursorManager.h"
#include "Veltor.Game/Graphics/Sprites/FrameLoader.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Network/Commands/CommandNameDispatcher.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/NetworkConnection.h"
#include "Veltor.Game/Network/Replays/ReplayConnection.h"
#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Platform/PlatformApi.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Settings/ServerSettingsSection.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Text/TextFormatting.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Network/LoopbackTestHost.h"
#include "TestSupport/Files/TempSupportDirectory.h"
#include "TestSupport/Graphics/TestFrames.h"
#include "TestSupport/Network/TestKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>
#include <sys/wait.h>

namespace Veltor {
namespace ApplicationCoreTests {

namespace fs = std::filesystem;

// A platform whose window cannot be made.
class BrokenPlatform final : public PlatformApi {
public:
    // Fails at the window, the first thing asked for in these tests. The message is looked up in
    // the log later, behind the prefix "graphics: ".
    std::unique_ptr<WindowApi> CreateWindow(Int2Pair, ScreenMode, float, int32_t, int32_t, int32_t, int32_t) override {
        throw InvalidOperationError("the test display is unplugged");
    }
    std::unique_ptr<SoundOutputApi> CreateSound(const std::optional<std::string>&) override { return nullptr; }
    std::unique_ptr<FontApi> CreateFont(std::vector<uint8_t>) override { return nullptr; }
};

// A load screen that asks the set-up to stop.
class RefusingScreen final : public Object, public LoadScreen {
public:
    // The function-local static describes the type once and hands out the same description
    // afterwards. The name given here is the one a manifest writes as its ContextObject, and
    // Creatable lets the set-up make the screen from that name.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<RefusingScreen>("RefusingScreen").Interface<LoadScreen>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    void Init(ContentContext&, const OrderedMap<std::string, std::string>&) override {}
    void Display() override {}
    bool IsShowing() const override { return false; }
    void Dispose() override {}
};

// A load screen whose loading check answers Allow and which notes what its
// start decision was given (and whether the local game ran by then) and how
// often it was shown.
class DecidingScreen final : public Object, public LoadScreen {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<DecidingScreen>("DecidingScreen").Interface<LoadScreen>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    void Init(ContentContext&, const OrderedMap<std::string, std::string>&) override {}
    void Display() override { ++Displays; }
    bool IsShowing() const override { return true; }
    // False ends the set-up before the local game is made and before StartGame is called.
    bool BeforeLoad() override { return Allow; }
    // The "-" stands for a missing word, so a start without Launch.Connect is noted differently
    // from one with an empty value.
    void StartGame(const LaunchArguments& arguments) override {
        Started.push_back(arguments.GetValue("Launch.Connect", "-"));
        ManagerAtStart = ApplicationCore::CurrentManager() != nullptr;
    }
    void Dispose() override {}

    // Static because the core creates the screen from its name in the manifest and the test has no
    // instance to ask. The values outlive a test, so SetUp puts Allow, Started and Displays back.
    static inline bool Allow = true;
    static inline std::vector<std::string> Started;
    static inline bool ManagerAtStart = false;
    static inline int32_t Displays = 0;
};

// Prepares the process and the type registry but starts nothing: the manifest, the platform
// factory and the launch words differ from test to test, and the failing starts are tests of their
// own.
class ApplicationCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ApplicationCore::ResetForTesting();
        ResetSettingsForTesting();
        // The renderer reads its shaders from the engine directory's glsl/.
        PlatformPaths::ResetForTesting();
        PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
        PlatformPaths::SetSupportDirectoryOverride(support.Path().string());
        registry.AddModule(TypeRegistry::EngineModuleName, &RegisterTypes);
        // A manifest can name a load screen only when its type is in the registry, so both are
        // added before a package is opened.
        registry.Add<RefusingScreen>();
        registry.Add<DecidingScreen>();
        DecidingScreen::Allow = true;
        DecidingScreen::Started.clear();
        DecidingScreen::Displays = 0;
        // Kept in the fixture because a test may configure the core more than once with the same
        // runtime, or change the runtime before the start.
        runtime = std::make_shared<ContentRuntime>(registry);
    }
    void TearDown() override {
        // The core goes first, while the support folder and the registry still exist; members are
        // destroyed after TearDown has returned.
        ApplicationCore::ResetForTesting();
        ResetSettingsForTesting();
        PlatformPaths::ResetForTesting();
    }

    // The package "alpha" in <support>/packages.
    static constexpr std::string_view AlphaManifest =
        "Packages: Default\nContextObject: SampleLoadScreen\nMetadata:\n    Title: Alpha\n";
    // Writes over the manifest of the one package, so a test can pass another text to change its
    // load screen, version or base packages. The id stays "alpha" whatever the text says, since it
    // comes from the folder.
    void Install(std::string_view manifest = AlphaManifest) {
        Testing::WriteFileText(support.Path() / "packages" / "alpha" / "manifest.yaml", manifest);
    }

    // Without a factory the engine's own platforms are used. A factory is asked by platform name,
    // and a null result leaves that name to the engine.
    void Configure(std::function<std::unique_ptr<PlatformApi>(std::string_view)> backends = {}) {
        ApplicationCore::Hooks hooks;
        hooks.Runtime = runtime;
        hooks.BackendFactory = std::move(backends);
        ApplicationCore::Configure(std::move(hooks));
    }

    // Turns words into launch arguments as a command line would give them: {"Mod=alpha"} becomes
    // "veltor", "Mod=alpha" and the content root, three words in all. The list is taken by value
    // because it is extended here.
    LaunchArguments Arguments(std::vector<std::string> words) const {
        // Added before any pointer is collected: growing the vector afterwards could move the
        // strings and leave the pointers in argv dangling.
        words.push_back("ContentRoot=" + (support.Path() / "packages").string());
        std::vector<const char*> argv = {"veltor"};
        for (const std::string& word : words) argv.push_back(word.c_str());
        return LaunchArguments::FromCommandLine(static_cast<int>(argv.size()), argv.data());
    }

    // Members are destroyed from the last to the first, so the runtime goes before the registry it
    // was built on, and the folder goes last.
    Testing::TempSupportDirectory support;
    TypeRegistry registry;
    std::shared_ptr<ContentRuntime> runtime;
};

// Fixes the order of the start-up: settings are read first, then the package is looked for, and
// the platform is made after that. An error about the package must not open a window.
TEST_F(ApplicationCoreTest, WithoutAPackageTheSettingsComeThenTheErrorAndNoPlatform) {
    Configure();
    try {
        ApplicationCore::InitializeApplication(Arguments({}));
        FAIL() << "no error";
    } catch (const InvalidOperationError& error) {
        // The text is wrapped in a std::string so that the contents are compared; two character
        // pointers would be compared by address.
        EXPECT_EQ(error.what(), std::string(ApplicationCore::NoPackageMessage));
    }
    // The settings stay although the start failed, which shows that they were read before the
    // error.
    EXPECT_TRUE(HasSettings());
    EXPECT_EQ(QuadBatchRenderer::Current(), nullptr);
}

// A platform that cannot be made is not the end of the start: its error is logged, the next one is
// tried, and the application runs on without a display.
TEST_F(ApplicationCoreTest, AFailingPlatformIsLoggedAndTheHeadlessOneTakesOver) {
    Install();
    Configure([](std::string_view name) -> std::unique_ptr<PlatformApi> {
        // Fails for the default name only. The null for other names lets the engine supply its own
        // headless platform.
        if (name == "Default") return std::make_unique<BrokenPlatform>();
        return nullptr;
    });
    Testing::CapturedLog log;
    try {
        ApplicationCore::InitializeApplication(Arguments({"Mod=alpha"}));
    } catch (const std::exception& error) {
        // An unexpected error says little by itself; the captured lines show which platforms were
        // tried before it, so they go to the test's output before the error travels on.
        for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
        throw;
    }
    std::vector<std::string> lines = log.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "graphics: the test display is unplugged"), lines.end());
    // The setting now names the platform that runs, not the one that failed.
    EXPECT_EQ(CurrentSettings().Game.Platform, HeadlessPlatform::Name);
    ASSERT_NE(QuadBatchRenderer::Current(), nullptr);
    ASSERT_NE(ApplicationCore::Content(), nullptr);
    EXPECT_EQ(ApplicationCore::Content()->PackageId(), "alpha");
    ASSERT_NE(ApplicationCore::CurrentManager(), nullptr);
    // The start-up's own game needs no server: its connection echoes the commands back, and it
    // stands at frame 0 until the first tick.
    EXPECT_TRUE(ApplicationCore::CurrentManager()->Connection().IsLocalEcho());
    EXPECT_EQ(ApplicationCore::CurrentManager()->NetworkFrame(), 0);
}

// With a factory that fails for each name there is nothing to fall back on. The start ends with
// the core's own message, and neither a renderer nor content remains.
TEST_F(ApplicationCoreTest, WhenEveryPlatformFailsNothingOfThemStays) {
    Install();
    // The program's factory is asked first, also for the headless platform.
    Configure([](std::string_view) { return std::make_unique<BrokenPlatform>(); });
    Testing::CapturedLog log;
    try {
        ApplicationCore::InitializeApplication(Arguments({"Mod=alpha"}));
        FAIL() << "no error";
    } catch (const InvalidOperationError& error) {
        EXPECT_EQ(error.what(), std::string(ApplicationCore::NoPlatformMessage));
    }
    EXPECT_EQ(QuadBatchRenderer::Current(), nullptr);
    EXPECT_EQ(ApplicationCore::Content(), nullptr);
    std::vector<std::string> lines = log.Lines();
    // Two lines, one for the default platform and one for the headless attempt, show that both
    // were tried and that both errors were logged.
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("graphics:"); }), 2);
}

// Covers two different failures: a package that is not installed, and an installed one whose
// manifest builds on a package that does not exist. Both must leave the content slot empty.
TEST_F(ApplicationCoreTest, MissingOrUnloadablePackagesLeaveNoHalfSetUpContent) {
    Install("Packages: Nowhere\n");
    Configure();
    EXPECT_THROW(ApplicationCore::InitializeApplication(Arguments({"Mod=beta"})), InvalidOperationError);
    EXPECT_EQ(ApplicationCore::Content(), nullptr);
    // A pending context refuses the set-up of a package other than its own. It is cleared so that
    // the error below comes from alpha's manifest and not from that check.
    HostEntry::ClearPendingLaunchContext(HostEntry::PendingLaunchContext());
    EXPECT_ANY_THROW(ApplicationCore::ContentSetup("alpha", Arguments({})));
    EXPECT_EQ(ApplicationCore::Content(), nullptr);
    EXPECT_EQ(ApplicationCore::CurrentManager(), nullptr);
}

// The content itself is kept, since the load screen belongs to it. What follows the screen's
// answer, the fonts and the local game, is left out.
TEST_F(ApplicationCoreTest, ALoadScreenThatSaysNoStopsBeforeTheLocalGame) {
    Install("Packages: Default\nContextObject: RefusingScreen\n");
    Configure();
    ApplicationCore::InitializeApplication(Arguments({"Mod=alpha"}));
    ASSERT_NE(ApplicationCore::Content(), nullptr);
    EXPECT_EQ(ApplicationCore::CurrentManager(), nullptr);
    EXPECT_TRUE(QuadBatchRenderer::Current()->Fonts().Empty());
}

TEST_F(ApplicationCoreTest, TheLoadScreenMayHoldLoadingBackAndDecidesWhatStartsAfterTheLocalGame) {
    Install("Packages: Default\nContextObject: DecidingScreen\n");
    Configure();
    // The first start is held back and the second is let through, in the same process and on the
    // same package, so the difference in the result comes from this flag alone.
    DecidingScreen::Allow = false;
    ApplicationCore::InitializeApplication(Arguments({"Mod=alpha", "Launch.Connect=host:1234"}));
    EXPECT_EQ(ApplicationCore::CurrentManager(), nullptr);
    EXPECT_TRUE(DecidingScreen::Started.empty());

    DecidingScreen::Allow = true;
    // The context left pending by the start names alpha too, so setting up the same package again
    // is allowed.
    ApplicationCore::ContentSetup("alpha", Arguments({"Launch.Connect=host:1234"}));
    EXPECT_NE(ApplicationCore::CurrentManager(), nullptr);
    EXPECT_EQ(DecidingScreen::Started, std::vector<std::string>{"host:1234"});
    // StartGame may replace the running game, for example by joining a server, so the local one
    // has to exist before it is called.
    EXPECT_TRUE(DecidingScreen::ManagerAtStart);
}

// A step of the running loop loads nothing: showing the load screen there
// drew it over the interface and took the window's waiting input with it.
TEST_F(ApplicationCoreTest, TheLoopsLogicStepsLeaveTheLoadScreenAlone) {
    Install("Packages: Default\nContextObject: DecidingScreen\n");
    Configure();
    ApplicationCore::InitializeApplication(Arguments({"Mod=alpha"}));
    ASSERT_NE(ApplicationCore::CurrentManager(), nullptr);
    // The start-up may have shown the screen any number of times, so the count is compared with
    // its value from before the steps and not with zero.
    const int32_t shown = DecidingScreen::Displays;
    for (int32_t step = 0; step < 3; ++step) ApplicationCore::LogicTick();
    EXPECT_EQ(DecidingScreen::Displays, shown);
}

// Handlers belong to the content they were added under. Were they kept across a set-up, they would
// go on calling into objects of the content that has been released.
TEST_F(ApplicationCoreTest, ContentSetupDropsHandlersAndReplacesTheGame) {
    Install();
    Configure();
    ApplicationCore::InitializeApplication(Arguments({"Mod=alpha"}));
    int calls = 0;
    ApplicationCore::CommandSignal().Add([&] { ++calls; });
    ApplicationCore::AuxiliaryEventOne().Add([&] { ++calls; });
    ApplicationCore::CommandSignal().Raise();
    EXPECT_EQ(calls, 1);

    ApplicationCore::ContentSetup("alpha", Arguments({}));
    ApplicationCore::CommandSignal().Raise();
    ApplicationCore::AuxiliaryEventOne().Raise();
    EXPECT_EQ(calls, 1);
    // The one handler left is not the test's, or calls would have risen; the set-up has put the
    // core's own one in place again.
    EXPECT_EQ(ApplicationCore::CommandSignal().Count(), 1u);
    EXPECT_NE(ApplicationCore::Content(), nullptr);
    EXPECT_NE(ApplicationCore::CurrentManager(), nullptr);
    EXPECT_FALSE(ApplicationCore::Content()->IsDisposed());
}

// Network commands reach the core through a host object that the dispatcher holds. The test goes
// through this object as a command would, without a connection.
TEST_F(ApplicationCoreTest, TheEngineCommandsReachTheCoreThroughItsHost) {
    Install("Packages: Default\nContextObject: SampleLoadScreen\nMetadata:\n    Title: Alpha\n    Version: 3\n");
    Configure();
    ApplicationCore::InitializeApplication(Arguments({"Mod=alpha"}));
    auto* host = dynamic_cast<CoreCommandHost*>(CommandNameDispatcher::Host());
    ASSERT_NE(host, nullptr);
    EngineCommandHost::LocalContent local = host->CurrentContent();
    EXPECT_EQ(local.ContentId, "alpha");
    EXPECT_EQ(local.ContentVersion, "3");
    CurrentExternalContent().reset();
    // Id and version must both match an installed package. Version 4 is not there, so the host
    // answers false and remembers nothing.
    EXPECT_FALSE(host->RememberContentSwitch(JoinWithSeparator("alpha", "4")));
    EXPECT_EQ(CurrentExternalContent(), nullptr) << "unknown content offers no switch";
    EXPECT_TRUE(host->RememberContentSwitch(JoinWithSeparator("alpha", "3")));
    // The join's windows offer the known content by its title and version.
    ASSERT_NE(CurrentExternalContent(), nullptr);
    EXPECT_EQ(CurrentExternalContent()->PackageId, "alpha");
    EXPECT_EQ(CurrentExternalContent()->Title, "Alpha");
    EXPECT_EQ(CurrentExternalContent()->Version, "3");
    // Clearing the offer does not clear the switch that was remembered; the two are kept apart.
    CurrentExternalContent().reset();
    // Taking the switch hands it out and empties it, so the second call gets none and a switch
    // cannot be carried out twice.
    EXPECT_EQ(host->TakeContentSwitch(), "alpha");
    EXPECT_EQ(host->TakeContentSwitch(), std::nullopt);
    int lobbyChanges = 0;
    ApplicationCore::ManagerEvent().Add([&](FrameCommandManager* manager) {
        EXPECT_EQ(manager, ApplicationCore::CurrentManager());
        ++lobbyChanges;
    });
    host->LobbyChanged();
    EXPECT_EQ(lobbyChanges, 1);
    // The content has no maps: going back to the shell map is the no-shell-map error.
    EXPECT_THROW(host->ReturnToShellMap(), InvalidDataError);
}

// A tick runs what was queued before it began. "a" queues "c" while it runs, so the first tick
// gives a, b and the second adds c; otherwise an action that queues itself again would keep one
// tick busy for good.
TEST_F(ApplicationCoreTest, DelayedActionsRunInQueueOrderAndLaterOnesAtTheNextStep) {
    Install();
    Configure();
    ApplicationCore::InitializeApplication(Arguments({"Mod=alpha"}));
    std::vector<std::string> order;
    QueueForNextTick([&] {
        order.push_back("a");
        QueueForNextTick([&] { order.push_back("c"); });
    });
    QueueForNextTick([&] { order.push_back("b"); });
    // A minute ahead, far beyond the length of the test, so it must not show up in either list.
    QueueAfterDelay(60000, [&] { order.push_back("late"); });
    ApplicationCore::LogicTick();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    ApplicationCore::LogicTick();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ApplicationCoreTest, ALocalGameNeverReportsAConnectionStateAndTheLoopEndsOnRequest) {
    Install();
    Configure();
    ApplicationCore::InitializeApplication(Arguments({"Mod=alpha"}));
    int changes = 0;
    ApplicationCore::ConnectionStateChanged().Add(
        [&](FrameCommandManager*, const std::optional<std::string>&, FrameConnection*) { ++changes; });
    int logicSteps = 0;
    // Held in a named std::function so that the lambda can queue itself again. Steps 1 to 4 do so,
    // and step 5 asks the loop to end.
    std::function<void()> count = [&] {
        if (++logicSteps == 5)
            ApplicationCore::RequestExit();
        else
            QueueForNextTick(count);
    };
    QueueForNextTick(count);
    int shutdowns = 0;
    ApplicationCore::ShutdownHook().Add([&] { ++shutdowns; });
    EXPECT_EQ(ApplicationCore::RunApplication(), 0);
    EXPECT_EQ(logicSteps, 5);
    EXPECT_EQ(changes, 0);
    // A lower bound and not an exact number, because how many frames are drawn between logic steps
    // depends on the machine's speed.
    EXPECT_GE(ApplicationCore::RenderFrameCount(), 4);
    // Leaving the loop runs the shutdown and releases the engine, so the renderer and the content
    // are gone without a further call.
    EXPECT_EQ(shutdowns, 1);
    EXPECT_EQ(QuadBatchRenderer::Current(), nullptr);
    EXPECT_EQ(ApplicationCore::Content(), nullptr);
}

// Runs the complete path of a program start, from the guard to the release, twice in one process.
// The second round fails if the first leaves a slot, the guard or the pending context behind.
TEST_F(ApplicationCoreTest, AHostEntryRunStartsLoopsReleasesAndCanRunAgain) {
    Install();
    Configure();
    ApplicationCore::Hooks hooks;
    hooks.Runtime = runtime;
    int beforeLoop = 0;
    // Called with the start-up finished and the loop not yet entered, which is the moment to see
    // the guard held and the run's context published.
    hooks.BeforeLoop = [&] {
        ++beforeLoop;
        EXPECT_TRUE(HostEntry::StartupGuardHeld());
        ASSERT_NE(HostEntry::PendingLaunchContext(), nullptr);
        EXPECT_EQ(HostEntry::PendingLaunchContext()->PackageId(), "alpha");
        EXPECT_TRUE(HostEntry::PendingLaunchContext()->Key().IsDefault());
        // The exit is queued and not requested directly, so the loop really starts and ends
        // through one of its own steps.
        QueueForNextTick([] { ApplicationCore::RequestExit(); });
    };
    ApplicationCore::Configure(std::move(hooks));
    int shutdowns = 0;
    ApplicationCore::ShutdownHook().Add([&] { ++shutdowns; });
    for (int run = 1; run <= 2; ++run) {
        // The round before left status 0, which stands for a finished run, so the status is set
        // back to running first.
        EngineExitStatus::Set(ApplicationCore::RunningStatus);
        EXPECT_EQ(HostEntry::RunWithArguments(ApplicationCore::RunSteps(), Arguments({"Mod=alpha"})), 0);
        EXPECT_EQ(beforeLoop, run);
        // The handler was added once and still counts in the second run: shutdown handlers are not
        // dropped with the content, as those of the command signal are.
        EXPECT_EQ(shutdowns, run);
        EXPECT_EQ(QuadBatchRenderer::Current(), nullptr);
        EXPECT_EQ(ApplicationCore::Content(), nullptr);
        EXPECT_EQ(ApplicationCore::CurrentManager(), nullptr);
        EXPECT_EQ(ApplicationCore::Packages(), nullptr);
        EXPECT_EQ(HostEntry::PendingLaunchContext(), nullptr);
        EXPECT_FALSE(HostEntry::StartupGuardHeld());
    }
}

// "beta" is not installed, so the start fails before the loop. The release that follows must clear
// the renderer, the sound and the guard, and still let the first error through.
TEST_F(ApplicationCoreTest, AFailingHostEntryStartUpReleasesThePlatformAndRaisesItsOwnError) {
    Install();
    Configure();
    int shutdowns = 0;
    ApplicationCore::ShutdownHook().Add([&] { ++shutdowns; });
    try {
        HostEntry::RunWithArguments(ApplicationCore::RunSteps(), Arguments({"Mod=beta"}));
        FAIL() << "no error";
    } catch (const InvalidOperationError& error) {
        EXPECT_NE(std::string(error.what()).find("'beta'"), std::string::npos) << error.what();
    }
    EXPECT_EQ(QuadBatchRenderer::Current(), nullptr);
    EXPECT_EQ(SoundPlayer::Current(), nullptr);
    // The shutdown hook belongs to a run that got as far as its loop; releasing after a failed
    // start does not raise it.
    EXPECT_EQ(shutdowns, 0);
    EXPECT_EQ(HostEntry::PendingLaunchContext(), nullptr);
    EXPECT_FALSE(HostEntry::StartupGuardHeld());
}

TEST_F(ApplicationCoreTest, StartUpChecksTheGivenContext) {
    Install();
    Configure();
    const std::string packages = (support.Path() / "packages").string();
    // The contexts differ only in their preparation, so each error below is due to that part
    // alone.
    auto contextFor = [&](std::optional<LaunchPreparation> preparation) {
        return std::make_shared<LaunchContext>(
            "alpha", "", LaunchOptions(VELTOR_SOURCE_DIR, support.Path().string(), {packages}, {}, {}),
            StorageKey::Default(), std::move(preparation));
    };
    LaunchPreparation otherSettings = LaunchPreparation::RecordDefaults();
    // Any difference from the settings in use will do; one more than the recorded value is enough
    // to make the two disagree.
    otherSettings.GlProfile += 1;
    LaunchPreparation notReady = LaunchPreparation::RecordDefaults();
    notReady.SettingsStatus = 0;
    // No preparation at all is a wrong argument, while one that is not ready or does not match the
    // settings is a wrong state; the error types tell them apart.
    EXPECT_THROW(ApplicationCore::InitializeApplicationEntry(Arguments({}), contextFor(std::nullopt)), ArgumentError);
    EXPECT_THROW(ApplicationCore::InitializeApplicationEntry(Arguments({}), contextFor(notReady)),
                 InvalidOperationError);
    EXPECT_THROW(ApplicationCore::InitializeApplicationEntry(Arguments({}), contextFor(otherSettings)),
                 InvalidOperationError);
    EXPECT_EQ(QuadBatchRenderer::Current(), nullptr);

    // Recorded from the settings in use, so this preparation matches. The context is published
    // before the entry is called, as a host would do.
    std::shared_ptr<LaunchContext> context = contextFor(LaunchPreparation::Record(CurrentSettings()));
    ASSERT_TRUE(HostEntry::PublishLaunchContext(context));
    ApplicationCore::InitializeApplicationEntry(Arguments({}), context);
    ASSERT_NE(ApplicationCore::Content(), nullptr);
    EXPECT_EQ(ApplicationCore::Content()->PackageId(), "alpha");
    // While the run's context is pending no other package is set up.
    EXPECT_THROW(ApplicationCore::ContentSetup("beta", Arguments({})), InvalidOperationError);
    EXPECT_NE(ApplicationCore::Content(), nullptr);
}

// The test's text frames, as a loader the manifest can name.
class TestFramesLoader final : public Object, public FrameLoader {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TestFramesLoader>("TestFramesLoader").Interface<FrameLoader>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool TryParseFrames(Stream& stream, std::string_view name, Frames& frames) override {
        return loader.TryParseFrames(stream, name, frames);
    }
    Testing::TestFrameLoader loader;
};

TEST_F(ApplicationCoreTest, ContentWithCursorsShowsTheDefaultOneUnlessHidden) {
    registry.Add<TestFramesLoader>();
    // The manifest names the loader without its "Loader" ending: TestFrames finds the type
    // registered as TestFramesLoader.
    Install(std::string(AlphaManifest) + "TypeList25: TestFrames\nFileList07:\n    cursors.yaml\n");
    const fs::path package = support.Path() / "packages" / "alpha";
    // Two cursors share one image file. "default" is the name shown when nothing else is asked
    // for, and "busy" proves that the rest of the file was read as well.
    Testing::WriteFileText(package / "cursors.yaml", "Cursors:\n    arrow.frames:\n        default:\n        busy:\n");
    Testing::WriteFileText(package / "arrow.frames", "frames\n8 8 1\n");
    // The hooks hold this same runtime, so the presentation has to be set before the start, when
    // the content's cursors are loaded.
    runtime->Presentation = MakeStandardContentPresentation();
    Configure();
    ApplicationCore::InitializeApplication(Arguments({"Mod=alpha"}));
    CursorManager* cursors = ApplicationCore::Cursors();
    ASSERT_NE(cursors, nullptr);
    EXPECT_NE(cursors->Find("busy"), nullptr);
    // The cursor to show is chosen while a frame is rendered, so each change needs a frame before
    // it can be seen.
    ApplicationCore::RenderFrame();
    ASSERT_NE(cursors->Current(), nullptr);
    EXPECT_EQ(cursors->Current()->Name, "default");
    ApplicationCore::SetCursorHidden(true);
    ApplicationCore::RenderFrame();
    EXPECT_EQ(cursors->Current(), nullptr);
    // The cursors go with their content.
    EXPECT_EQ(ApplicationCore::TearDownLoadedState(), nullptr);
    // The teardown returns the first error it met, or null when its steps went through. The
    // pointer fetched above must not be used from here on.
    EXPECT_EQ(ApplicationCore::Cursors(), nullptr);
}

// A host can open the package ahead of the run and attach the result to the pending context. The
// next set-up then takes it over instead of opening the package itself, together with its storage
// key and services.
TEST_F(ApplicationCoreTest, ContentAHostPreparedForTheRunIsOpenedOnceWithItsKeyAndServices) {
    Install();
    Configure();
    ApplicationCore::InitializeApplication(Arguments({"Mod=alpha"}));
    std::shared_ptr<LaunchContext> pending = HostEntry::PendingLaunchContext();
    ASSERT_NE(pending, nullptr);
    EXPECT_TRUE(ApplicationCore::Content()->Storage().IsDefault());

    const std::vector<std::string> roots = {(support.Path() / "packages").string()};
    auto launch = std::make_shared<const LaunchOptions>(VELTOR_SOURCE_DIR, support.Path().string(), roots,
                                                        std::vector<std::string>{}, LaunchOptions::OptionTable());
    std::unique_ptr<ContentHost> host = ContentHost::Create(launch, *runtime);
    auto services = std::make_shared<ContentServiceSet>();
    auto holder = ContentOptionsHolder::Create(services, IdentityLoaderFilter(), host->Settings(),
                                               ContentContextMode::Standard, MapCacheKind::Previews);
    // Differs from the default key that the first start used, so the check on the content's
    // storage shows which of the two openings was taken.
    const StorageKey key("alpha", std::string(64, 'b'));
    std::shared_ptr<PreparedContent> prepared =
        host->PrepareContent(key, "alpha", "manifest.yaml", holder.get())->Take();
    pending->SetPrepared(prepared);
    // The context and what was prepared for it belong to alpha, and another package must not be
    // opened with them.
    EXPECT_THROW(ApplicationCore::CreateContentContext("beta"), InvalidOperationError);

    ApplicationCore::ContentSetup("alpha", Arguments({}));
    ASSERT_NE(ApplicationCore::Content(), nullptr);
    EXPECT_EQ(ApplicationCore::Content()->Storage(), key);
    // The content took the prepared services; the options served once.
    EXPECT_EQ(prepared->Options(), nullptr);
    EXPECT_FALSE(services->IsDisposed());
    // The prepared options were used up by the set-up before. The old content is released first
    // and the error comes after that, so the slot is empty and the services are disposed.
    EXPECT_THROW(ApplicationCore::ContentSetup("alpha", Arguments({})), InvalidOperationError);
    EXPECT_EQ(ApplicationCore::Content(), nullptr);
    EXPECT_TRUE(services->IsDisposed());
    // A released context no longer holds what was prepared for it.
    pending->Release();
    EXPECT_EQ(pending->Prepared(), nullptr);
    host->Dispose();
}

// The word Register gives the path under which other programs can start the package. The
// registration keeps it without its quotes, while the launch options keep the word as it was
// typed.
TEST_F(ApplicationCoreTest, TheLaunchedPackageIsRegisteredUnderTheGivenPath) {
    Install();
    Configure();
    ApplicationCore::InitializeApplication(Arguments({"Mod=alpha", "Register=\"/opt/alpha\""}));
    ASSERT_NE(ApplicationCore::Registrations(), nullptr);
    const PackageRegistrations::Entry* entry = ApplicationCore::Registrations()->Find("alpha");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Path, "/opt/alpha");
    EXPECT_EQ(entry->RegistrationKind, PackageRegistrations::Kind::External);
    EXPECT_TRUE(entry->Explicit);
    EXPECT_TRUE(entry->Launched);
    // The run's context: the arguments, the package, the default storage.
    std::shared_ptr<LaunchContext> pending = HostEntry::PendingLaunchContext();
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->PackageId(), "alpha");
    EXPECT_EQ(pending->Options().ToArguments().GetValue("Register", ""), "\"/opt/alpha\"");
    // Empty arguments are filled from the run's context, so a later caller that passes none still
    // gets the launched package.
    EXPECT_EQ(ApplicationCore::ResolveLaunchArguments(LaunchArguments()).GetValue("Mod", ""), "alpha");
}

// Nothing has been started here, so there is no renderer, content or game to release. Errors come
// back as an exception_ptr and are not thrown, which lets a caller finish its other steps first.
TEST_F(ApplicationCoreTest, ReleasingEmptySlotsRunsOnlyTheStaticStepsAndANullContextIsAnError) {
    EXPECT_EQ(
        ApplicationCore::ReleaseEngineObjects(
            std::make_shared<LaunchContext>("alpha", "", LaunchOptions("/e", "/s", {}, {}, {}), StorageKey::Default()),
            false),
        nullptr);
    std::exception_ptr error = ApplicationCore::ReleaseEngineObjects(nullptr, false);
    EXPECT_THROW(std::rethrow_exception(error), NullReferenceError);
}

// Looks at the condition before it sleeps, so one that already holds costs no time. It gives up
// after roughly ten seconds, and the false result lets an ASSERT stop the test where it stands.
bool WaitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 1000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// The core's game starts, render stages, captures, benchmark slot and
// facade, on the package without maps and the headless platform.
class ApplicationCoreGameTest : public ApplicationCoreTest {
protected:
    // The base goes first: it resets the process and builds the runtime that Configure hands over.
    // Afterwards content and a local game are in place.
    void SetUp() override {
        ApplicationCoreTest::SetUp();
        Install();
        Configure();
        ApplicationCore::InitializeApplication(Arguments({"Mod=alpha"}));
    }
};

TEST_F(ApplicationCoreGameTest, ANetworkConnectionReportsEachChangeOfItsStateOnce) {
    Testing::LoopbackTestHost host;
    std::shared_ptr<FrameCommandManager> manager = FrameCommandManager::CreateWithDefaults(
        std::make_unique<NetworkConnection>(EndpointList::CreateSingle("127.0.0.1", host.EndPoint().Port())));
    auto& connection = static_cast<NetworkConnection&>(manager->Connection());
    // Makes this manager the current one, whose connection the logic tick watches. It takes the
    // place of the local game from the set-up.
    SetCurrentFrameCommandManager(manager);
    std::vector<int32_t> reported;
    ApplicationCore::ConnectionStateChanged().Add(
        [&](FrameCommandManager* changed, const std::optional<std::string>&, FrameConnection* by) {
            EXPECT_EQ(changed, manager.get());
            EXPECT_EQ(by, &connection);
            reported.push_back(static_cast<int32_t>(connection.State()));
        });

    ASSERT_EQ(connection.State(), ConnectionState::Connecting);
    ApplicationCore::LogicTick();
    // The connecting state has been reported by the tick above, before the server side answers; in
    // the other order that state could pass unseen.
    ASSERT_TRUE(host.Accept());
    host.WriteGreeting(NetworkConnection::ProtocolVersion, 1);
    ASSERT_TRUE(WaitUntil([&] { return connection.State() == ConnectionState::Connected; }));
    ApplicationCore::LogicTick();
    // A repeated tick in an unchanged state must stay silent, so the list ends at two entries.
    ApplicationCore::LogicTick();
    EXPECT_EQ(reported, (std::vector<int32_t>{2, 3}));
}

// The stage series do not advance by themselves; the render frame moves them on, which is why the
// value 5 set here reads as 0 afterwards.
TEST_F(ApplicationCoreGameTest, EachRenderFrameTicksTheStageSeriesAndServesOneScreenshotRequest) {
    PerfSeriesRegistry& series = PerfSeriesRegistry::Shared();
    EXPECT_FALSE(series.Get(ApplicationCore::FrameSeries).AutoTick);
    series.Get(ApplicationCore::TickSeries).Val = 5;
    int32_t frames = ApplicationCore::RenderFrameCount();
    const std::size_t notices = NotificationLog::Messages().size();
    ApplicationCore::RequestScreenshot();
    ApplicationCore::RequestScreenshot();
    ApplicationCore::RenderFrame();
    ApplicationCore::RenderFrame();
    EXPECT_EQ(ApplicationCore::RenderFrameCount(), frames + 2);
    EXPECT_EQ(series.Get(ApplicationCore::TickSeries).Val, 0);
    EXPECT_EQ(series.Get(ApplicationCore::BatchSeries).Val, 0);
    QuadBatchRenderer::Current()->WaitForScreenshots();
    int shots = 0;
    for (const auto& entry : fs::recursive_directory_iterator(support.Path()))
        if (entry.path().extension() == ".png") ++shots;
    EXPECT_EQ(shots, 1);
    // One notice for one saved image: the second request is merged with the first and announces
    // nothing of its own.
    EXPECT_EQ(NotificationLog::Messages().size(), notices + 1);
}

// An outside program asks for a capture by putting a file into the requests folder. The test
// enables the requests again before a poll to get round the waiting time between polls.
TEST_F(ApplicationCoreGameTest, CaptureRequestsAreServedOneAtATimeInNameOrder) {
    const fs::path captures = support.Path() / ApplicationCore::CapturesFolderName;
    const fs::path requests = captures / ApplicationCore::CaptureRequestsFolderName;
    ApplicationCore::RenderFrame(); // a frame to capture
    // A file where the request folder belongs goes first.
    Testing::WriteFileText(requests, "in the way");
    ApplicationCore::SetCaptureRequestsEnabled(true);
    ApplicationCore::CaptureFrameIfDue();
    // The poll removed the file that was in the way and made the folder, so requests can be
    // written into it.
    ASSERT_TRUE(fs::is_directory(requests));
    for (const char* name : {"b.request", "a.request", "c.other"}) Testing::WriteFileText(requests / name, "");

    // The poll above was the last one for a while.
    ApplicationCore::CaptureFrameIfDue();
    EXPECT_TRUE(fs::exists(requests / "a.request"));
    ApplicationCore::SetCaptureRequestsEnabled(true);
    ApplicationCore::CaptureFrameIfDue();
    ApplicationCore::SetCaptureRequestsEnabled(true);
    ApplicationCore::CaptureFrameIfDue();
    // With a and b served there is no ".request" file left; this round shows that another
    // extension is not taken even when it is the only file.
    ApplicationCore::SetCaptureRequestsEnabled(true);
    ApplicationCore::CaptureFrameIfDue();
    QuadBatchRenderer::Current()->WaitForScreenshots();
    EXPECT_TRUE(fs::exists(captures / "capture-a.png"));
    EXPECT_TRUE(fs::exists(captures / "capture-b.png"));
    EXPECT_FALSE(fs::exists(requests / "a.request"));
    EXPECT_FALSE(fs::exists(requests / "b.request"));
    EXPECT_TRUE(fs::exists(requests / "c.other"));

    ApplicationCore::SetCaptureRequestsEnabled(false);
    Testing::WriteFileText(requests / "d.request", "");
    ApplicationCore::CaptureFrameIfDue();
    EXPECT_TRUE(fs::exists(requests / "d.request"));
}

// The benchmark slot decides what a quit does here. The report has to be written before the run
// ends, or the samples taken so far would be lost.
TEST_F(ApplicationCoreGameTest, OnlyAMeasuringBenchmarkEndsTheRunOnAQuitRequest) {
    ApplicationCore::ExitIfQuitPending();
    EXPECT_FALSE(ApplicationCore::StartBenchmarkMeasuring());
    ApplicationCore::StartBenchmarkRun("quit-test");
    ASSERT_NE(ApplicationCore::Benchmark(), nullptr);
    ApplicationCore::ExitIfQuitPending();
    EXPECT_EQ(ApplicationCore::ExitStatus(), ApplicationCore::RunningStatus);
    EXPECT_TRUE(ApplicationCore::StartBenchmarkMeasuring());
    ApplicationCore::ExitIfQuitPending();
    EXPECT_EQ(ApplicationCore::ExitStatus(), 0);
    EXPECT_TRUE(ApplicationCore::Benchmark()->ReportWritten());
}

// The watchdog reads the stage last published to tell where a stuck loop stands, so a logic step
// has to mark both its begin and its end.
TEST_F(ApplicationCoreGameTest, ALogicStepPublishesItsBeginAndItsEndToTheWatchdog) {
    PlatformPaths::SetPlatformOverride(PlatformKind::Mobile);
    // Clears the stages published by the start-up, so the list read below belongs to this one
    // step.
    WatchdogThread::Status().Reset(WatchdogThread::Now());
    ApplicationCore::LogicTick();
    std::vector<std::string> stages;
    // Keeps the text after the separator and drops what stands before it. A line without one stays
    // whole, since npos + 1 wraps round to 0.
    for (const std::string& line : WatchdogThread::Status().CaptureReport(WatchdogThread::Now()).RecentStages)
        stages.push_back(line.substr(line.find(FrameLoopStatus::StageSeparator) + 1));
    // Must stop the test when it fails: the range below starts two before the end and would be
    // invalid on a shorter list.
    ASSERT_GE(stages.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(stages.end() - 2, stages.end()),
              (std::vector<std::string>{"logic begin", "logic end"}));
}

TEST_F(ApplicationCoreGameTest, ABenchmarkSamplesAfterEachLogicTickByTheMatchFrameAndSeesItsTime) {
    FrameCommandManager& manager = *ApplicationCore::CurrentManager();
    // The manager's tick is due whenever the step comes.
    auto due = [&] { manager.FrameTimer().SetTime(std::numeric_limits<int64_t>::min() / 2); };
    // Half of the smallest value lies far in the past, yet the current time minus it still fits in
    // 64 bits; with the smallest value itself the difference could overflow.
    SampleHistory& ticks = PerfSeriesRegistry::Shared().Get(ApplicationCore::TickSeries);
    ticks.Val = 0;
    due();
    ApplicationCore::LogicTick();
    EXPECT_GT(ticks.Val, 0) << "the logic tick is timed";

    // Moves only when told to, so the warm-up and the measuring time pass at exact points and not
    // by the machine's speed.
    ManualMillisecondClock clock(1000);
    ApplicationCore::StartBenchmarkRun("ticks", &clock);
    BenchmarkRun& run = *ApplicationCore::Benchmark();
    ASSERT_TRUE(ApplicationCore::StartBenchmarkMeasuring());
    // Samples count once the warm-up is over; without this step the three ticks below would fall
    // into it.
    clock.Advance(run.WarmupEnd());
    for (int step = 0; step < 3; ++step) {
        due();
        ApplicationCore::LogicTick();
    }
    const std::size_t sampled = run.Samples().size();
    // One sample for each of the three due ticks.
    EXPECT_EQ(sampled, 3u);
    // A render frame takes no sample of its own.
    ApplicationCore::RenderFrame();
    EXPECT_EQ(run.Samples().size(), sampled);
    const std::vector<BenchmarkMeasureValue>* values =
        run.MeasureLists().Find(std::string(ApplicationCore::TickSeries));
    ASSERT_NE(values, nullptr);
    ASSERT_EQ(values->size(), 3u);
    // Values are labelled with the match's frame and not with their own number in the run, so all
    // three carry the same frame here.
    for (const BenchmarkMeasureValue& value : *values) EXPECT_EQ(value.Frame, manager.LocalFrame());
    // The end of the measuring time ends the run at the next logic tick.
    clock.Advance(run.MeasuringEnd());
    due();
    ApplicationCore::LogicTick();
    EXPECT_TRUE(run.ReportWritten());
    EXPECT_EQ(ApplicationCore::ExitStatus(), 0);
}

TEST_F(ApplicationCoreGameTest, ShutdownDisposesAShellMapsManagerAndReleasesItsReplayAndTheInterfaceImages) {
    // The folder is part of the core's state and not of the fixture, so it is remembered here and
    // put back on the last line.
    const fs::path previousFolder = CoreState().ReplayFolder;
    CoreState().ReplayFolder = support.Path() / "Replays";
    MemoryStream bytes;
    ReplayInfoBlock("Match:\n\tMap: Lake\n").Write(bytes);
    const std::vector<uint8_t> replayBytes = bytes.ToVector();
    std::unique_ptr<ReplayConnection> replay =
        OpenReplayFromBytes(std::span<const uint8_t>(replayBytes), StorageKey::Default());
    // Asked for while the test still holds the replay; the next statement moves it into the
    // manager.
    const std::optional<fs::path> received = ConnectionRegistry::TemporaryFileOf(replay.get());
    ASSERT_TRUE(received);
    SetCurrentFrameCommandManager(FrameCommandManager::CreateWithDefaults(std::move(replay)));
    // A handle of the test's own keeps the manager alive past the shutdown, so that its disposed
    // state can be read.
    std::shared_ptr<FrameCommandManager> manager = CurrentFrameCommandManagerHandle();
    // A manager showing the shell map is only set aside when another takes its place.
    SimulationWorld shell(WorldKind::MenuBackground);
    manager->SetWorld(&shell);
    // An empty collection is enough to make the cache non-empty, so that the check after the
    // shutdown means something.
    StaticGraphicsCache::LoadCollection("panel", TextNode());
    ASSERT_FALSE(StaticGraphicsCache::AllCollections().Empty());

    ApplicationCore::Shutdown();
    EXPECT_TRUE(manager->Disposed());
    EXPECT_FALSE(fs::exists(*received));
    EXPECT_TRUE(StaticGraphicsCache::AllCollections().Empty());
    // The world is a local declared after the handle and is destroyed before it; the manager must
    // not keep a pointer to it.
    manager->SetWorld(nullptr);
    CoreState().ReplayFolder = previousFolder;
}

TEST_F(ApplicationCoreGameTest, AGameWithCommandsJoinsALocalServerAndIssuesThemOnce) {
    const CommandRecord first = CommandRecord::CreateImmediate("first");
    const CommandRecord second = CommandRecord::CreateImmediate("second");
    ApplicationCore::StartGameWithCommands("some-map", {first, second});
    Server* server = ApplicationCore::HostedServer();
    ASSERT_NE(server, nullptr);
    ASSERT_EQ(server->ListenEndPoints().size(), 1u);
    // A copy of the end point, so the later comparison does not depend on the server's list. The
    // port is picked by the system and therefore only checked for not being zero.
    const IpEndPoint listening = server->ListenEndPoints().front();
    EXPECT_EQ(listening.Address().ToString(), "127.0.0.1");
    EXPECT_NE(listening.Port(), 0);
    EXPECT_EQ(server->Settings().Map, "some-map");

    FrameCommandManager* manager = ApplicationCore::CurrentManager();
    ASSERT_NE(manager, nullptr);
    auto* connection = dynamic_cast<NetworkConnection*>(&manager->Connection());
    ASSERT_NE(connection, nullptr);
    // The client's end point carries the port the server listens on, so the game and its host
    // belong together.
    EXPECT_EQ(connection->Endpoints().Endpoints().front().Port(), listening.Port());

    // Nothing is issued during the join. The two calls below deliver the pair once: the first
    // empties the core's list and the second has nothing to add.
    EXPECT_TRUE(manager->ImmediateCommands().empty());
    ApplicationCore::InvokeStaticHandlerA();
    ApplicationCore::InvokeStaticHandlerA();
    ASSERT_EQ(manager->ImmediateCommands().size(), 2u);
    EXPECT_EQ(manager->ImmediateCommands()[0].TargetText(), "first");
    EXPECT_EQ(manager->ImmediateCommands()[1].TargetText(), "second");

    // Another local server replaces this one only after stopping it.
    std::vector<std::string> addresses = ApplicationCore::StartLocalHostedServer("other-map", true);
    ASSERT_EQ(addresses.size(), 1u);
    EXPECT_EQ(ApplicationCore::HostedServer()->Settings().Map, "other-map");
}

// Saved games are stored by package id and version. A local game hosted without that identity
// would save into a folder that the content's screens do not look in.
TEST_F(ApplicationCoreTest, ALocalGameWithCommandsIsHostedUnderTheContentsIdentity) {
    Install("Packages: Default\nContextObject: SampleLoadScreen\nMetadata:\n    Title: Alpha\n    Version: 3\n");
    Configure();
    ApplicationCore::InitializeApplication(Arguments({"Mod=alpha"}));
    ApplicationCore::StartMapOnLocalGame("some-map", {CommandRecord::CreateImmediate("first")});
    Server* server = ApplicationCore::HostedServer();
    ASSERT_NE(server, nullptr) << "commands need a host that runs them";
    EXPECT_EQ(server->Settings().Map, "some-map");
    ASSERT_NE(ApplicationCore::CurrentManager(), nullptr);
    EXPECT_NE(dynamic_cast<NetworkConnection*>(&ApplicationCore::CurrentManager()->Connection()), nullptr);
    // The host saves where the saved-game screens of this content look.
    const fs::path root = PlatformPaths::DefaultSupportDirectory();
    EXPECT_EQ(server->SaveDirectory(), Server::SaveDirectoryFor(root, "alpha", "3", StorageKey::Default()));
    // A missing id and an empty version are replaced by the words "content" and "version", so the
    // path has the same depth in either case.
    EXPECT_EQ(Server::SaveDirectoryFor(root, std::nullopt, "", StorageKey::Default()),
              Server::SaveDirectoryFor(root, "content", "version", StorageKey::Default()));
}

TEST_F(ApplicationCoreGameTest, StartsOnAMapTheContentLacksAreErrorsNamingIt) {
    try {
        ApplicationCore::StartGameOnNamedMap("Nowhere Island");
        FAIL() << "no error";
    } catch (const InvalidOperationError& error) {
        EXPECT_NE(std::string(error.what()).find("'Nowhere Island'"), std::string::npos);
    }
    // The error came before hosting, so there is no server to clean up. The configured start fails
    // as well, since no map the content has is set.
    EXPECT_EQ(ApplicationCore::HostedServer(), nullptr);
    EXPECT_THROW(ApplicationCore::StartConfiguredGame(), InvalidOperationError);
}

TEST_F(ApplicationCoreGameTest, WindowArgumentsCarryTheStandardEntriesAndRefuseDuplicates) {
    CreationArguments extra;
    extra.Add("colour", std::any(7));
    CreationArguments arguments = ApplicationCore::StandardArguments(nullptr, extra);
    ASSERT_EQ(arguments.Count(), 4u);
    EXPECT_EQ(std::any_cast<FrameCommandManager*>(*arguments.Find(std::string(ApplicationCore::ManagerArgumentKey))),
              ApplicationCore::CurrentManager());
    EXPECT_EQ(std::any_cast<int>(*arguments.Find("colour")), 7);
    // The standard entries are added to a copy; the caller can use the same list for another
    // window.
    EXPECT_EQ(extra.Count(), 1u);

    extra.Add(std::string(ApplicationCore::ManagerArgumentKey), std::any(0));
    EXPECT_THROW(ApplicationCore::OpenWindowWithArgs("some-window", extra), ArgumentError);
    EXPECT_EQ(ApplicationCore::LocalClientIndex(), ApplicationCore::CurrentManager()->Connection().LocalClientIndex());
    EXPECT_THROW(ApplicationCore::CreateWithStandardArgs(nullptr, "NoSuchClass", {}), Error);
    // After the reset even a class that exists cannot be made, because the standard entries need a
    // current game. That is a different error from the unknown class above.
    ApplicationCore::ResetForTesting();
    EXPECT_THROW(ApplicationCore::LocalClientIndex(), InvalidOperationError);
    EXPECT_THROW(ApplicationCore::CreateWithStandardArgs(nullptr, "SampleLoadScreen", {}), InvalidOperationError);
}

// Release code runs through this helper so that one failing step does not keep the later ones from
// running. Steps 2 and 5 throw; all six run, and the slot still holds the error of step 2.
TEST(ApplicationCoreSteps, RunCatchingKeepsTheFirstErrorAndRunsEveryStep) {
    std::exception_ptr first;
    std::vector<int> ran;
    for (int step = 1; step <= 6; ++step) {
        ApplicationCore::RunCatching(
            [&, step] {
                ran.push_back(step);
                if (step == 2) throw ContentError("step two");
                if (step == 5) throw IoError("step five");
            },
            first);
    }
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(first);
    try {
        std::rethrow_exception(first);
    } catch (const ContentError& error) {
        // The error keeps its type as well as its text: had step five replaced it, the IoError
        // would pass this handler and fail the test.
        EXPECT_STREQ(error.what(), "step two");
    }
}

TEST(ShellMapChoice, OnlyVisibleMapsThatAreNotExcludedQualify) {
    // Each entry but "shell" breaks one rule: "excluded" carries the exclusion mark, and "hidden"
    // lacks the visibility that the choice asks for.
    const ShellMapCandidate maps[] = {{"hidden", false, 1}, {"shell", false, 2 | 4}, {"excluded", true, 2}};
    MtRandom random(7);
    // The choice is random, so one draw could hit the right map by luck; twenty draws make a wrong
    // candidate likely to show.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ChooseShellMap(maps, random), "shell");
    const ShellMapCandidate none[] = {{"hidden", false, 1}, {"excluded", true, 2}};
    EXPECT_THROW(ChooseShellMap(none, random), InvalidDataError);
    // An empty list gives the same error as one without a fitting map, so a caller has one case to
    // handle.
    EXPECT_THROW(ChooseShellMap({}, random), InvalidDataError);
}

// Ids and versions come from content and end up in paths. Separators and the null character become
// "_", so "../../etc" turns into the single name ".._.._etc"; a text that is empty or just dots
// for a folder becomes "_" as a whole.
TEST(ScreenshotPaths, ContentTextsBecomeSinglePathComponents) {
    struct Case {
        std::string text, component;
    };
    const Case cases[] = {{"tesk", "tesk"},
                          {"../../etc", ".._.._etc"},
                          {"..", "_"},
                          {".", "_"},
                          {"", "_"},
                          {"a/b\\c", "a_b_c"},
                          {std::string("x\0y", 3), "x_y"},
                          {"Alpha Beta", "Alpha Beta"}};
    for (const Case& c : cases) EXPECT_EQ(SafePathComponent(c.text), c.component) << c.text;
    // The id ".." is replaced entirely, while "../../x" only loses its slashes, so the result
    // stays two levels below Screenshots.
    fs::path folder = ScreenshotFolder("/support", "..", "../../x");
    EXPECT_EQ(folder, fs::path("/support/Screenshots/_/.._.._x"));
}

TEST(ProcessLaunch, ArgumentsArriveUnchangedWithoutAShell) {
    Testing::TempSupportDirectory temp;
    fs::path out = temp.Path() / "args.txt";
    // With -c the word after the script becomes $0, here the output file, and the rest become
    // "$@". The script prints them one to a line, so any splitting or quoting on the way would
    // change the file.
    const std::vector<std::string> arguments = {
        "-c", "printf '%s\\n' \"$@\" > \"$0\"", out.string(), "two words", "a \"quoted\" ' word", "; rm -rf x"};
    std::optional<pid_t> child = SpawnProcess("/bin/sh", arguments);
    ASSERT_TRUE(child);
    int status = 0;
    // The file is complete once the child has ended; the wait also collects its status so that no
    // finished process is left behind.
    ASSERT_EQ(waitpid(*child, &status, 0), *child);
    EXPECT_EQ(Testing::ReadFileText(out), "two words\na \"quoted\" ' word\n; rm -rf x\n");
    // A program that cannot be started gives no process id, so a caller learns of it at once and
    // not from a child that exits.
    EXPECT_FALSE(SpawnProcess("/nonexistent/program", {}));
}

// The running program may end only when its successor has started. A failed relaunch calls back
// and leaves the status at running; a successful one sets it to 0, which ends the loop.
TEST_F(ApplicationCoreTest, ARelaunchThatStartsEndsTheLoopAndOneThatFailsCallsBack) {
    bool failed = false;
    EXPECT_FALSE(
        ApplicationCore::RelaunchWithPackage("/nonexistent/veltor", {"Mod=x"}, nullptr, [&] { failed = true; }));
    EXPECT_TRUE(failed);
    EXPECT_EQ(ApplicationCore::ExitStatus(), ApplicationCore::RunningStatus);
    // The extra words are added to the new program's own, so sleep gets its one second and starts
    // without an error.
    const std::vector<std::string> extra = {"1"};
    EXPECT_TRUE(ApplicationCore::RelaunchWithPackage("/bin/sleep", {}, &extra, nullptr));
    EXPECT_EQ(ApplicationCore::ExitStatus(), 0);
}

} // namespace ApplicationCoreTests
} // namespace Veltor

namespace Veltor {
namespace ApplicationCoreTests {

// The core has one slot for a server. Starting another stops and replaces the one in it, and the
// caller gets the listening addresses as "host:port" texts.
TEST(ApplicationCoreHosting, AHostedServerIsStoppedBeforeAnotherReplacesIt) {
    Testing::TempSupportDirectory support;
    ServerSettingsSection settings;
    settings.Port = 0; // an ephemeral port on 127.0.0.1
    settings.ListenAddress = "127.0.0.1";
    std::vector<std::string> first = ApplicationCore::StartHostedServer(settings);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(first[0].starts_with("127.0.0.1:"));
    std::vector<std::string> second = ApplicationCore::StartHostedServer(settings);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(ApplicationCore::HostedServer(), nullptr);
    // The system picks a port for each start, so a different address shows that a new server is
    // listening and the first one was not handed back.
    EXPECT_NE(second, first);
    // The signal asks the server to stop but leaves it in the slot, where its state can still be
    // read; the reset is what empties the slot.
    ApplicationCore::SignalHostedServer();
    EXPECT_EQ(ApplicationCore::HostedServer()->State(), Server::StoppingState);
    ApplicationCore::ResetForTesting();
    EXPECT_EQ(ApplicationCore::HostedServer(), nullptr);
}

} // namespace ApplicationCoreTests
} // namespace Veltor

#include "Veltor.Game/Application/Launch/LaunchPackage.h"

namespace Veltor {
namespace ApplicationCoreTests {

// The launch word may hold an id or a folder. A folder gives the id by its last part and is listed
// as an explicit path; a plain id is left to the search paths.
TEST(LaunchPackage, AFolderIsTheOnlyExplicitPathAndNamesThePackage) {
    Testing::TempSupportDirectory temp;
    fs::path folder = temp.Path() / "my-mod";
    fs::create_directories(folder);
    // The slash at the end must not make the name empty, and the gap in "a,,b" must not become a
    // search path: the results are "my-mod" and the two roots a and b.
    const std::string words[] = {"veltor", "Mod=" + folder.string() + "/", "ContentRoot=a,,b"};
    const char* argv[] = {words[0].c_str(), words[1].c_str(), words[2].c_str()};
    LaunchPackage package =
        LaunchPackage::Resolve(LaunchArguments::FromCommandLine(3, argv), "Mod", "ContentRoot", "/default");
    EXPECT_EQ(package.PackageId, "my-mod");
    EXPECT_EQ(package.ExplicitPaths, std::vector<std::string>{folder.string()});
    EXPECT_EQ(package.SearchPaths, (std::vector<std::string>{"a", "b"}));

    const char* plain[] = {"veltor", "Mod=tesk"};
    package = LaunchPackage::Resolve(LaunchArguments::FromCommandLine(2, plain), "Mod", "ContentRoot", "/default");
    EXPECT_EQ(package.PackageId, "tesk");
    EXPECT_TRUE(package.ExplicitPaths.empty());
    // The default root counts when the word for the roots is missing; in the first case the given
    // roots replaced it and were not added to it.
    EXPECT_EQ(package.SearchPaths, std::vector<std::string>{"/default"});
}

// Quotes go only as a pair and only once: "\"\"x\"\"" keeps its inner pair, "\"\"" becomes empty,
// and a single quote character stays, since one character cannot be both the opening and the
// closing one.
TEST(LaunchPackage, RegistrationValuesLoseOnePairOfQuotes) {
    struct Case {
        std::string value, stripped;
    };
    const Case cases[] = {{"\"/opt/a b\"", "/opt/a b"}, {"\"\"", ""},       {"\"", "\""},        {"", ""},
                          {"\"\"x\"\"", "\"x\""},       {"plain", "plain"}, {"\"half", "\"half"}};
    for (const Case& c : cases) EXPECT_EQ(StripRegistrationQuotes(c.value), c.stripped) << c.value;
}

} // namespace ApplicationCoreTests
} // namespace Veltor
