// The engine on the bundled sample content, as the veltor program sets it
// up, on the headless platform.

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Context/MapCacheFactory.h"
#include "Veltor.Game/Context/RulesContextCreator.h"
#include "Veltor.Game/Context/StandardContentPresentation.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/ServerSettingsSection.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Support/PlatformPaths.h"
#include "Veltor.Game/Support/TraceEventRing.h"
#include "Veltor.Game/Support/TraceSnapshot.h"
#include "Veltor.Game/Support/TypeRegistry.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSetSource.h"
#include "Veltor.iOS/RegisterTypes.h"

#include "TestSupport/TempSupportDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Veltor {
namespace {

namespace fs = std::filesystem;

class SampleContentStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        if (!fs::exists(font)) GTEST_SKIP() << "the sample content's font is not installed";
        ApplicationCore::ResetForTesting();
        ResetSettingsForTesting();
        PlatformPaths::ResetForTesting();
        PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
        PlatformPaths::SetSupportDirectoryOverride(support.Path().string());
        const fs::path package = support.Path() / "content" / "sample";
        fs::create_directories(package.parent_path());
        fs::copy(fs::path(VELTOR_SOURCE_DIR) / "content" / "sample", package, fs::copy_options::recursive);
        fs::create_directories(package / "fonts");
        fs::copy_file(font, package / "fonts" / "DejaVuSans.ttf", fs::copy_options::overwrite_existing);

        iOS::RegisterAllTypes(registry);
        auto runtime = std::make_shared<ContentRuntime>(registry);
        runtime->Rules = std::make_shared<RulesContextCreator>(Common::WithTerrainTileSets());
        runtime->MapCaches = MakeMapCacheFactory();
        runtime->Presentation = MakeStandardContentPresentation();
        ApplicationCore::Hooks hooks;
        hooks.Runtime = runtime;
        ApplicationCore::Configure(std::move(hooks));
        std::string root = "ContentRoot=" + (support.Path() / "content").string();
        const char* argv[] = {"veltor", "Mod=sample", root.c_str(), "Game.Platform=Headless"};
        ApplicationCore::InitializeApplication(LaunchArguments::FromCommandLine(4, argv));
    }
    void TearDown() override {
        ApplicationCore::ResetForTesting();
        ResetSettingsForTesting();
        PlatformPaths::ResetForTesting();
    }

    Testing::TempSupportDirectory support;
    TypeRegistry registry;
};

TEST_F(SampleContentStartTest, AMapStartsTheMatchOnlyWhenItHasNotBegun) {
    int started = 0;
    int mapStarts = 0;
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
    ApplicationCore::StartMap(shellMap, WorldKind::Match);
    EXPECT_EQ(ApplicationCore::CurrentManager(), manager);
    EXPECT_EQ(manager->NetworkFrame(), 3);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(mapStarts, 2);
    ASSERT_NE(ApplicationCore::Presenter(), nullptr);
    EXPECT_EQ(manager->World(), &ApplicationCore::Presenter()->World());
}

TEST_F(SampleContentStartTest, EachStageOfAMapStartIsATraceScope) {
    ApplicationCore::LoadShellMap();
    std::vector<std::string> stages;
    for (const TraceRecord& record : TraceEventRing::Snapshot().Records)
        if (record.Kind == TraceEventKind::Begin && record.Name.starts_with("StartMap.")) stages.push_back(record.Name);
    const std::vector<std::string> expected = {"StartMap.DisposePresenter", "StartMap.Announce", "StartMap.BuildWorld",
                                               "StartMap.Presenter",        "StartMap.CompleteLoad", "StartMap.StartGame"};
    ASSERT_GE(stages.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(stages.end() - static_cast<std::ptrdiff_t>(expected.size()), stages.end()),
              expected);
}

TEST_F(SampleContentStartTest, AHostedServerKnowsTheMapsOfTheContentsCache) {
    const std::string shellMap = ApplicationCore::ChooseShellMap();
    ASSERT_FALSE(shellMap.empty());
    ServerSettingsSection settings;
    settings.Port = 0; // an ephemeral port on 127.0.0.1
    ASSERT_EQ(ApplicationCore::StartHostedServer(settings).size(), 1u);
    Server* server = ApplicationCore::HostedServer();
    ASSERT_NE(server, nullptr);
    EXPECT_TRUE(server->IsMapAllowed(shellMap));
    EXPECT_FALSE(server->IsMapUnavailable(shellMap));
    EXPECT_TRUE(server->IsMapUnavailable("no-such-map"));
}

} // namespace
} // namespace Veltor
