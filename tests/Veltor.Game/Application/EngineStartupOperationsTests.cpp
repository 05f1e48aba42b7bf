#include "Veltor.Game/Application/EngineStartupOperations.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/Launch/LaunchRecord.h"
#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Veltor {
namespace EngineStartupOperationsTests {

TEST(LaunchRecord, TheLaunchKeysGiveTheTextsAndOnlyAServerTextGivesATarget) {
    LaunchRecord empty{LaunchArguments()};
    EXPECT_TRUE(empty.DirectConnect.empty() && empty.Connect.empty() && empty.File.empty() && empty.ContentId.empty());
    EXPECT_FALSE(empty.ConnectionTarget());

    LaunchRecord record(LaunchArguments({"Launch.Join=veltor-join:abc", "Launch.Connect=example.test:1234",
                                         "Launch.Open=a b.vrep", "Launch.Content=x"}));
    EXPECT_EQ(record.DirectConnect, "veltor-join:abc");
    EXPECT_EQ(record.File, "a b.vrep");
    EXPECT_EQ(record.ContentId, "x");
    ASSERT_TRUE(record.ConnectionTarget());
    EXPECT_EQ(record.ConnectionTarget()->ToString(), "example.test:1234");
    for (const char* text : {"Launch.Connect=nowhere", "Launch.Connect=host:0", "Launch.Connect=:"})
        EXPECT_FALSE(LaunchRecord(LaunchArguments({text})).ConnectionTarget()) << text;
}

class EngineStartupOperationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ApplicationCore::ResetForTesting();
        ResetSettingsForTesting();
    }
    void TearDown() override {
        ResetSettingsForTesting();
        ApplicationCore::ResetForTesting();
    }
    Testing::TempDirectory folder;
    EngineStartupOperations operations;
};

TEST_F(EngineStartupOperationsTest, BeforeStartUpNothingIsUnderWayOrInstalled) {
    EXPECT_FALSE(operations.StartUnderWay());
    EXPECT_FALSE(operations.IsInstalled("alpha"));
    EXPECT_THROW(operations.FindInstalledContent("alpha"), InvalidOperationError);
    EXPECT_FALSE(operations.PlatformQuery(StartupOperations::PlatformKey).empty());
    EXPECT_TRUE(operations.PlatformQuery("password").empty()) << "only the platform's name is told";
}

TEST_F(EngineStartupOperationsTest, RememberedContentIsTheNextStartsAndIsSaved) {
    const std::filesystem::path path = folder.Path() / "settings.yaml";
    operations.RememberContent("beta") /* no settings yet: nothing */;
    InitializeSettings(LaunchArguments({"SettingsFile=" + path.string()}));
    operations.RememberContent("beta");
    EXPECT_EQ(CurrentSettings().Game.Mod, "beta");
    EXPECT_NE(Testing::ReadFileText(path).find("beta"), std::string::npos);
}

TEST_F(EngineStartupOperationsTest, AConnectionGoesToTheListeningMenuInsteadOfStartingAGameOfItsOwn) {
    std::optional<EndpointList> target;
    ASSERT_TRUE(EndpointList::TryParse("127.0.0.1:9", target));
    std::vector<std::string> requested;
    const EventHandlerId handler = DirectConnectRequestEvent().Add(
        [&requested](const EndpointList& endpoint) { requested.push_back(endpoint.ToString()); });
    operations.Connect(*target);
    DirectConnectRequestEvent().Remove(handler);
    EXPECT_EQ(requested, std::vector<std::string>{"127.0.0.1:9"});
    EXPECT_EQ(CurrentFrameCommandManager(), nullptr) << "the menu's join windows start the game";
}

} // namespace EngineStartupOperationsTests
} // namespace Veltor
