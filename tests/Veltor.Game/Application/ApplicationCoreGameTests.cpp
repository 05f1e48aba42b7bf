// The core's game starts, render stages, captures, benchmark slot and
// facade, on a package without maps and the headless platform.

#include "Veltor.Game/Application/ApplicationCore.h"

#include "Veltor.Game/Application/BenchmarkRun.h"
#include "Veltor.Game/Application/EngineExitStatus.h"
#include "Veltor.Game/Application/MatchStarts.h"
#include "Veltor.Game/Application/PerfSeriesRegistry.h"
#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Graphics/QuadBatchRenderer.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/NetworkConnection.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/PlatformPaths.h"
#include "Veltor.Game/Support/TypeRegistry.h"

#include "TestSupport/FileText.h"
#include "TestSupport/LoopbackTestHost.h"
#include "TestSupport/TempSupportDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace Veltor {
namespace {

namespace fs = std::filesystem;

// Polls for up to 1000 rounds of 10 ms, about ten seconds, and returns at the first success. It
// serves conditions that come true without the test's thread driving them, such as a connection
// that finishes its handshake.
bool WaitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 1000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One more look, so that a condition met during the last sleep still counts.
    return done();
}

// Starts the application on a package without maps before each test, so a test begins with content
// set up and a local game running. The state behind the static calls is the process's, hence the
// same three resets before and after.
class ApplicationCoreGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ApplicationCore::ResetForTesting();
        ResetSettingsForTesting();
        PlatformPaths::ResetForTesting();
        PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
        PlatformPaths::SetSupportDirectoryOverride(support.Path().string());
        registry.AddModule(TypeRegistry::EngineModuleName, &RegisterTypes);
        // The folder's name is the package id that the launch word below asks for; the title plays
        // no part in finding it.
        Testing::WriteFileText(support.Path() / "packages" / "alpha" / "manifest.yaml",
                               "Packages: Default\nContextObject: SampleLoadScreen\nMetadata:\n    Title: Alpha\n");
        ApplicationCore::Hooks hooks;
        hooks.Runtime = std::make_shared<ContentRuntime>(registry);
        // The hooks must be in place before the application is initialized, because the start-up
        // takes its content runtime from them.
        ApplicationCore::Configure(std::move(hooks));
        std::string root = "ContentRoot=" + (support.Path() / "packages").string();
        // The first word is the program's name, as on a real command line. The root string is a
        // local of its own so that its characters outlive the pointer taken here.
        const char* argv[] = {"veltor", "Mod=alpha", root.c_str()};
        ApplicationCore::InitializeApplication(LaunchArguments::FromCommandLine(3, argv));
    }
    void TearDown() override {
        ApplicationCore::ResetForTesting();
        ResetSettingsForTesting();
        PlatformPaths::ResetForTesting();
    }

    // The folder outlives the reset in TearDown, since members are destroyed after it; whatever
    // the core still writes while it is released finds its directory.
    Testing::TempSupportDirectory support;
    TypeRegistry registry;
};

// The state changes on the connection's side, but handlers hear of it from the logic tick. The
// test therefore ticks once while connecting and twice once connected, and expects one report for
// each state.
TEST_F(ApplicationCoreGameTest, ANetworkConnectionReportsEachChangeOfItsStateOnce) {
    Testing::LoopbackTestHost host;
    std::shared_ptr<FrameCommandManager> manager = FrameCommandManager::CreateWithDefaults(
        std::make_unique<NetworkConnection>(EndpointList::CreateSingle("127.0.0.1", host.EndPoint().Port())));
    // The manager owns the connection, so this reference is good for as long as the manager handle
    // is held.
    auto& connection = static_cast<NetworkConnection&>(manager->Connection());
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
    ASSERT_TRUE(host.Accept());
    host.WriteGreeting(NetworkConnection::ProtocolVersion, 1);
    // The tick must not run before the greeting has been handled, or it would find the state still
    // connecting and have nothing new to report.
    ASSERT_TRUE(WaitUntil([&] { return connection.State() == ConnectionState::Connected; }));
    ApplicationCore::LogicTick();
    ApplicationCore::LogicTick();
    // Connecting was reported as 2 by the first tick and Connected as 3 by the second; the third
    // tick found no change and added nothing.
    EXPECT_EQ(reported, (std::vector<int32_t>{2, 3}));
}

TEST_F(ApplicationCoreGameTest, EachRenderFrameTicksTheStageSeriesAndServesOneScreenshotRequest) {
    PerfSeriesRegistry& series = PerfSeriesRegistry::Shared();
    EXPECT_FALSE(series.Get(ApplicationCore::FrameSeries).AutoTick);
    // A value other than zero, so that the zero read after the frames proves that rendering moved
    // the series on.
    series.Get(ApplicationCore::TickSeries).Val = 5;
    int32_t frames = ApplicationCore::RenderFrameCount();
    // Two requests before one frame leave one request pending: the first frame serves it and the
    // second finds none, hence a single PNG.
    ApplicationCore::RequestScreenshot();
    ApplicationCore::RequestScreenshot();
    ApplicationCore::RenderFrame();
    ApplicationCore::RenderFrame();
    EXPECT_EQ(ApplicationCore::RenderFrameCount(), frames + 2);
    EXPECT_EQ(series.Get(ApplicationCore::TickSeries).Val, 0);
    EXPECT_EQ(series.Get(ApplicationCore::BatchSeries).Val, 0);
    // The images may still be on their way to the disk when the frame returns; counting files
    // before this wait could miss one.
    QuadBatchRenderer::Current()->WaitForScreenshots();
    int shots = 0;
    for (const auto& entry : fs::recursive_directory_iterator(support.Path()))
        if (entry.path().extension() == ".png") ++shots;
    EXPECT_EQ(shots, 1);
}

// Requests are files whose names end in ".request"; serving one deletes it and writes "capture-"
// plus its stem as a PNG. Polls are spaced out in time, and enabling the requests again makes the
// next poll due at once.
TEST_F(ApplicationCoreGameTest, CaptureRequestsAreServedOneAtATimeInNameOrder) {
    const fs::path captures = support.Path() / ApplicationCore::CapturesFolderName;
    const fs::path requests = captures / ApplicationCore::CaptureRequestsFolderName;
    ApplicationCore::RenderFrame(); // a frame to capture
    // A file where the request folder belongs goes first.
    Testing::WriteFileText(requests, "in the way");
    ApplicationCore::SetCaptureRequestsEnabled(true);
    ApplicationCore::CaptureFrameIfDue();
    ASSERT_TRUE(fs::is_directory(requests));
    for (const char* name : {"b.request", "a.request", "c.other"}) Testing::WriteFileText(requests / name, "");

    // The poll above was the last one for a while.
    ApplicationCore::CaptureFrameIfDue();
    EXPECT_TRUE(fs::exists(requests / "a.request"));
    // This round takes a.request and the next one b.request, although b was written first. The
    // third finds c.other, which has another extension and is left where it is.
    ApplicationCore::SetCaptureRequestsEnabled(true);
    ApplicationCore::CaptureFrameIfDue();
    ApplicationCore::SetCaptureRequestsEnabled(true);
    ApplicationCore::CaptureFrameIfDue();
    ApplicationCore::SetCaptureRequestsEnabled(true);
    ApplicationCore::CaptureFrameIfDue();
    QuadBatchRenderer::Current()->WaitForScreenshots();
    EXPECT_TRUE(fs::exists(captures / "capture-a.png"));
    EXPECT_TRUE(fs::exists(captures / "capture-b.png"));
    EXPECT_FALSE(fs::exists(requests / "a.request"));
    EXPECT_FALSE(fs::exists(requests / "b.request"));
    EXPECT_TRUE(fs::exists(requests / "c.other"));

    // Once disabled, a poll must not touch the folder, so the new request stays.
    ApplicationCore::SetCaptureRequestsEnabled(false);
    Testing::WriteFileText(requests / "d.request", "");
    ApplicationCore::CaptureFrameIfDue();
    EXPECT_TRUE(fs::exists(requests / "d.request"));
}

// The same call is made in three states: without a benchmark, with one that has not begun to
// measure, and with one that measures. The first two leave the run going; the last sets exit
// status 0 and writes the report.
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

// Commands given with a game start need a server, so the core hosts one on the loopback address
// and joins it. They wait in the core until the static handler passes them to the manager.
TEST_F(ApplicationCoreGameTest, AGameWithCommandsJoinsALocalServerAndIssuesThemOnce) {
    const CommandRecord first = CommandRecord::CreateImmediate("first");
    const CommandRecord second = CommandRecord::CreateImmediate("second");
    ApplicationCore::StartGameWithCommands("some-map", {first, second});
    Server* server = ApplicationCore::HostedServer();
    ASSERT_NE(server, nullptr);
    ASSERT_EQ(server->ListenEndPoints().size(), 1u);
    const IpEndPoint listening = server->ListenEndPoints().front();
    EXPECT_EQ(listening.Address().ToString(), "127.0.0.1");
    EXPECT_NE(listening.Port(), 0);
    EXPECT_EQ(server->Settings().Map, "some-map");

    FrameCommandManager* manager = ApplicationCore::CurrentManager();
    ASSERT_NE(manager, nullptr);
    auto* connection = dynamic_cast<NetworkConnection*>(&manager->Connection());
    ASSERT_NE(connection, nullptr);
    // The same port on both sides shows that the game joined the server just started.
    EXPECT_EQ(connection->Endpoints().Endpoints().front().Port(), listening.Port());

    EXPECT_TRUE(manager->ImmediateCommands().empty());
    // The first call issues both commands in their order; the second finds nothing left, so the
    // count stays 2 and not 4.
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

// The map is looked up before anything is hosted, so a failed start leaves no server behind.
TEST_F(ApplicationCoreGameTest, StartsOnAMapTheContentLacksAreErrorsNamingIt) {
    try {
        ApplicationCore::StartGameOnNamedMap("Nowhere Island");
        FAIL() << "no error";
    } catch (const InvalidOperationError& error) {
        // The quoted name in the message tells the user which map was asked for.
        EXPECT_NE(std::string(error.what()).find("'Nowhere Island'"), std::string::npos);
    }
    EXPECT_EQ(ApplicationCore::HostedServer(), nullptr);
    EXPECT_THROW(ApplicationCore::StartConfiguredGame(), InvalidOperationError);
}

TEST_F(ApplicationCoreGameTest, WindowArgumentsCarryTheStandardEntriesAndRefuseDuplicates) {
    CreationArguments extra;
    extra.Add("colour", std::any(7));
    CreationArguments arguments = ApplicationCore::StandardArguments(nullptr, extra);
    // Three standard entries and the caller's "colour" make four. The caller's own list keeps its
    // single entry, as the check on its count shows.
    ASSERT_EQ(arguments.Count(), 4u);
    EXPECT_EQ(std::any_cast<FrameCommandManager*>(*arguments.Find(std::string(ApplicationCore::ManagerArgumentKey))),
              ApplicationCore::CurrentManager());
    EXPECT_EQ(std::any_cast<int>(*arguments.Find("colour")), 7);
    EXPECT_EQ(extra.Count(), 1u);

    // A caller's entry under a standard key is refused and does not replace the manager silently.
    extra.Add(std::string(ApplicationCore::ManagerArgumentKey), std::any(0));
    EXPECT_THROW(ApplicationCore::OpenWindowWithArgs("some-window", extra), ArgumentError);
    EXPECT_EQ(ApplicationCore::LocalClientIndex(), ApplicationCore::CurrentManager()->Connection().LocalClientIndex());
    // Without a manager there is no client index to give, and the call raises an error instead of
    // returning a made-up number.
    ApplicationCore::ResetForTesting();
    EXPECT_THROW(ApplicationCore::LocalClientIndex(), InvalidOperationError);
}

} // namespace
} // namespace Veltor
