#include "Veltor.Game/Settings/SettingsStartup.h"

#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Files/TempSupportDirectory.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace SettingsStartupTests {

class SettingsStartupTest : public ::testing::Test {
protected:
    SettingsStartupTest() { ResetSettingsForTesting(); }
    ~SettingsStartupTest() override { ResetSettingsForTesting(); }

    Testing::TempSupportDirectory support_;
};

TEST_F(SettingsStartupTest, TheSettingsAreMadeOnceFromTheSupportDirectory) {
    EXPECT_FALSE(HasSettings());
    EXPECT_THROW(CurrentSettings(), NullReferenceError);
    WriteFileAtomically(support_.Path() / "settings.yaml", "Player:\n\tName: Ada\n");

    UserSettings& settings = InitializeSettings(LaunchArguments({"Graphics.WindowWidth=1600"}));
    EXPECT_EQ(&CurrentSettings(), &settings);
    EXPECT_EQ(settings.Path(), support_.Path() / "settings.yaml");
    EXPECT_EQ(settings.Player.Name, "Ada");
    EXPECT_EQ(settings.Graphics.WindowWidth, 1600);
    EXPECT_THROW(InitializeSettings(LaunchArguments()), InvalidOperationError);
    EXPECT_THROW(InitializeSettingsWithModDefaults(LaunchArguments(), support_.Path() / "mod.yaml"),
                 InvalidOperationError);
    EXPECT_EQ(&CurrentSettings(), &settings);
}

TEST_F(SettingsStartupTest, ModDefaultsReadTheServerSectionFromTheirOwnFile) {
    WriteFileAtomically(support_.Path() / "mod.yaml", "Hosting:\n\tPort: 4321\n");
    UserSettings& settings = InitializeSettingsWithModDefaults(LaunchArguments(), support_.Path() / "mod.yaml");
    EXPECT_EQ(settings.ModSectionPath(), support_.Path() / "mod.yaml");
    EXPECT_EQ(settings.Server.Port, 4321);
}

TEST_F(SettingsStartupTest, AFailedStartKeepsNothing) {
    WriteFileAtomically(support_.Path() / "settings.yaml", "Player:\n\t\t\tName: Ada\n");
    EXPECT_THROW(InitializeSettings(LaunchArguments()), ContentError);
    EXPECT_FALSE(HasSettings());
}

} // namespace SettingsStartupTests
} // namespace Veltor
