// A settings file that does not read whole, as a player meets it: named
// on the console and in the settings window, kept as a .damaged copy, and
// what it held survives the player's next change.

#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/UserSettings.h"

#include "DamagedFiles.h"
#include "TestSupport/Files/FileText.h"
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Veltor::Testing {
namespace DamagedSettingsUiTests {

namespace fs = std::filesystem;
using namespace WindowChecks;
using namespace DamagedFiles;

// The program keeps its settings in its documents folder's support folder.
fs::path SettingsFileIn(const fs::path& folder) { return folder / "documents" / "Veltor" / "settings.yaml"; }

bool ClickInside(UiDriver& ui, std::string_view window, std::string_view id) {
    const UiDriver::Widget tree = ui.Tree();
    const UiDriver::Widget* parent = tree.Find(window);
    const UiDriver::Widget* widget = parent != nullptr ? parent->Find(id) : nullptr;
    if (widget == nullptr || !widget->Shown) {
        ADD_FAILURE() << "no " << id << " in " << window;
        return false;
    }
    ui.ClickAt({widget->Bounds.X + widget->Bounds.Width / 2, widget->Bounds.Y + widget->Bounds.Height / 2});
    return true;
}

// A value of the wrong type and a file of random bytes: the start names
// the file on the console and keeps it whole as a .damaged copy, the
// settings window tells it once more, and after the player changes the
// volume and leaves the window the file holds the change and keeps the
// wrong value's line (the random bytes are kept in the copy, not written
// back as replacement characters).
TEST(DamagedSettingsUiTest, TheFileIsNamedKeptAndTheRestSurvivesTheNextSave) {
    Bytes random(300);
    std::mt19937 generator(300);
    for (uint8_t& byte : random) byte = static_cast<uint8_t>(generator());
    const std::string wrongType = "Graphics:\n\tWindowWidth: wide\nSound:\n\tMusicVolume: 0.4\n";
    struct Case {
        std::string Name;
        Bytes Content;
        std::string Line;
        // What the file holds after the save besides the change.
        std::vector<std::string> Kept;
    };
    const std::vector<Case> cases = {
        {"wrong-type", Bytes(wrongType.begin(), wrongType.end()), ":2:", {"WindowWidth: wide", "MusicVolume: 0.4"}},
        {"random", random, ":", {}},
    };
    const fs::path base = ForThisTest().OutputFolder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        UiDriver::Options options;
        options.OutputFolder = base / c.Name;
        const fs::path file = SettingsFileIn(options.OutputFolder);
        std::error_code error;
        fs::remove_all(options.OutputFolder / "documents", error);
        fs::create_directories(file.parent_path());
        WriteBytes(file, c.Content);

        ::testing::internal::CaptureStderr();
        UiDriver ui(options);
        ui.WaitForWidget("MAIN_MENU", 150);
        const std::string told = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(told.find(file.string() + c.Line), std::string::npos) << told;
        EXPECT_EQ(ReadBytes(fs::path(file.string() + ".damaged")), c.Content);

        ASSERT_TRUE(ui.Click("SETTINGS_BUTTON"));
        const std::optional<UiDriver::Widget> notice = ui.WaitForWidget("TWOBUTTON_PROMPT");
        ASSERT_TRUE(notice.has_value());
        const std::string said = ShownTexts(*notice);
        EXPECT_NE(said.find("settings.yaml"), std::string::npos) << said;
        EXPECT_NE(said.find("settings.yaml.damaged"), std::string::npos) << said;
        ui.SaveFrame("notice-" + c.Name);
        ASSERT_TRUE(ui.Click("CANCEL_BUTTON"));
        ui.Frames(2);

        const UiDriver::Widget tree = ui.Tree();
        const UiDriver::Widget* tabs = tree.Find("TAB_CONTAINER");
        const UiDriver::Widget* tab = tabs != nullptr ? tabs->Find("AUDIO_PANEL") : nullptr;
        ASSERT_TRUE(tab != nullptr && tab->Shown);
        ui.ClickAt({tab->Bounds.X + tab->Bounds.Width / 2, tab->Bounds.Y + tab->Bounds.Height / 2});
        ui.Frames(3);
        const std::optional<UiDriver::Widget> slider = ui.WaitForWidget("SOUND_VOLUME_SLIDER");
        ASSERT_TRUE(slider.has_value());
        ui.ClickAt({slider->Bounds.X + slider->Bounds.Width / 5, slider->Bounds.Y + slider->Bounds.Height / 2});
        const std::optional<UiDriver::Widget> moved = ui.WaitForWidget("SOUND_VOLUME_SLIDER");
        ASSERT_TRUE(moved && moved->Value);
        EXPECT_NEAR(*moved->Value, 0.2f, 0.05f);
        ASSERT_TRUE(ClickInside(ui, "SETTINGS_BACKGROUND", "BACK_BUTTON"));
        ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU"));
        // Told once: the window does not tell it again.
        ASSERT_TRUE(ui.Click("SETTINGS_BUTTON"));
        ASSERT_TRUE(ui.WaitForWidget("SETTINGS_BACKGROUND"));
        ui.Frames(5);
        EXPECT_EQ(ui.Tree().Find("TWOBUTTON_PROMPT"), nullptr);

        const std::string text = ReadFileText(file);
        EXPECT_FLOAT_EQ(UserSettings(file, LaunchArguments()).Sound.SoundVolume, *moved->Value) << text;
        for (const std::string& kept : c.Kept) EXPECT_NE(text.find(kept), std::string::npos) << text;
        EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos) << text;
    }
}

} // namespace DamagedSettingsUiTests
} // namespace Veltor::Testing
