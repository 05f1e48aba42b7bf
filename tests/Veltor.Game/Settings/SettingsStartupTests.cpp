/*
 * Covers the one settings object of the process: how it is made at startup, found again through
 * CurrentSettings, and rescued when its file is damaged. InitializeSettings reads settings.yaml in
 * the support directory and lays the launch words over it; the variant with mod defaults takes the
 * server section from a second file. Either may run once until ResetSettingsForTesting clears the
 * object, so the fixture resets around each test. The last test checks on its own how the faulty
 * line number is taken from an error message.
 */
#include "Veltor.Game/Settings/SettingsStartup.h"

#include "Veltor.Game/Settings/SettingsFileRecovery.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempSupportDirectory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace Veltor {
namespace SettingsStartupTests {

// The settings outlive a single test, so they are cleared at both ends. The member support_ is
// built before the constructor body and destroyed after the destructor body, so both resets run
// while the temporary directory exists.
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
    // A second start is refused through either entry point, and the refusal leaves the first
    // object in place, so references to it stay valid.
    EXPECT_THROW(InitializeSettings(LaunchArguments()), InvalidOperationError);
    EXPECT_THROW(InitializeSettingsWithModDefaults(LaunchArguments(), support_.Path() / "mod.yaml"),
                 InvalidOperationError);
    EXPECT_EQ(&CurrentSettings(), &settings);
}

TEST_F(SettingsStartupTest, ModDefaultsReadTheServerSectionFromTheirOwnFile) {
    WriteFileAtomically(support_.Path() / "mod.yaml", "Hosting:\n\tPort: 4321\n");
    // The file's section is called Hosting while the member is called Server; Port 4321 arrives
    // there from mod.yaml.
    UserSettings& settings = InitializeSettingsWithModDefaults(LaunchArguments(), support_.Path() / "mod.yaml");
    EXPECT_EQ(settings.ModSectionPath(), support_.Path() / "mod.yaml");
    EXPECT_EQ(settings.Server.Port, 4321);
}

// A damaged file is read up to its faulty line, kept whole beside itself,
// and written again by the next save with nothing the user had lost.
TEST_F(SettingsStartupTest, ADamagedFileIsReadAsFarAsItGoesAndKeptBesideItself) {
    struct Case {
        const char* Text;
        const char* Kept;
        int32_t Line;
    };
    const Case cases[] = {
        {"Player:\n\tName: Ada\nGraphics:\n\t\t\tMaxFramerate: 30\n", "Player:\n\tName: Ada\nGraphics:\n", 4},
        {"Player:\n\tName: Ada\nSound:\n\tMute: true\n\tMute: false\n", "Player:\n\tName: Ada\nSound:\n\tMute: true\n",
         5},
    };
    const std::filesystem::path file = support_.Path() / "settings.yaml";
    // Counts over both cases because they share one directory: the first copy is still there when
    // the second is made, so that one gets the suffix -2 instead of replacing it.
    int32_t copies = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        // Without this the second case would end in the InvalidOperationError for a repeated
        // start.
        ResetSettingsForTesting();
        WriteFileAtomically(file, c.Text);
        testing::internal::CaptureStderr();
        UserSettings& settings = InitializeSettings(LaunchArguments());
        const std::string told = testing::internal::GetCapturedStderr();
        ++copies;
        const std::filesystem::path copy =
            copies == 1 ? support_.Path() / "settings.yaml.damaged" : support_.Path() / "settings.yaml.damaged-2";
        EXPECT_NE(told.find(fmt::format("line {}", c.Line)), std::string::npos) << told;
        EXPECT_NE(told.find(copy.string()), std::string::npos) << told;
        EXPECT_EQ(Testing::ReadFileText(copy), c.Text);
        // The main file is already cut back to its readable part here, before any save.
        EXPECT_EQ(Testing::ReadFileText(file), c.Kept);
        EXPECT_EQ(settings.Player.Name, "Ada");

        settings.Graphics.MaxFramerate = 30;
        settings.Save();
        const std::string saved = Testing::ReadFileText(file);
        EXPECT_TRUE(saved.starts_with("Player:\n\tName: Ada\n")) << saved;
        EXPECT_NE(saved.find("MaxFramerate: 30"), std::string::npos) << saved;
    }
}

TEST_F(SettingsStartupTest, TheErrorLineIsTheOneOfThatFile) {
    const std::filesystem::path file = "/s/settings.yaml";
    struct Case {
        const char* Message;
        std::optional<int32_t> Line;
    };
    const Case cases[] = {
        {"/s/settings.yaml:12: the line is indented more than one level below the line before it.", 12},
        {"Field 'Mute': the key 'Mute' is given twice (at /s/settings.yaml:7).", 7},
        {"/s/other.yaml:3: bad", std::nullopt},
        {"/s/settings.yaml has more lines than can be counted.", std::nullopt},
        {"/s/settings.yaml:0: nothing", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SettingsFileRecovery::ErrorLine(c.Message, file), c.Line) << c.Message;
}

} // namespace SettingsStartupTests
} // namespace Veltor
