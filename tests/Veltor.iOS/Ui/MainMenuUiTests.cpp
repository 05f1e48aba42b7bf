// The main menu as a player meets it: the program starts on the sample
// content, the menu shows over the shell map, every button of its main page
// has a readable label, and Quit ends the program with status 0.

#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {
namespace MainMenuUiTests {

namespace fs = std::filesystem;
using namespace WindowChecks;

// The main page's buttons. A button whose window the sample content does
// not define stays hidden; Quit shows on the desktop, where the full
// layout is in use.
const std::vector<std::string_view> MenuButtons = {"SINGLEPLAYER_BUTTON", "MULTIPLAYER_BUTTON", "REPLAYS_BUTTON",
                                                   "MAP_EDITOR_BUTTON",   "SETTINGS_BUTTON",    "QUIT_BUTTON"};
// The labels the menu always shows.
const std::vector<std::string_view> MenuLabels = {"MAINMENU_TITLE", "MAIN_MENU_HEADER"};

// The widget's text is a message, not its key, and it is drawn inside the
// widget: light pixels within, none in the bands just above and below.
void ExpectReadable(const UiDriver::Widget& widget, const UiDriver::Frame& frame) {
    ASSERT_TRUE(widget.Text.has_value());
    EXPECT_FALSE(widget.Text->empty());
    EXPECT_FALSE(LooksLikeKey(*widget.Text)) << *widget.Text;
    if (!widget.Shown) return;
    const IntRect& b = widget.Bounds;
    EXPECT_GT(LightPixels(frame, b), 10);
    EXPECT_EQ(LightPixels(frame, {b.X, b.Y - 4, b.Width, 4}) + LightPixels(frame, {b.X, b.Y + b.Height, b.Width, 4}),
              0);
}

TEST(MainMenuUiTest, ShowsTheMenuOverTheShellMapWithReadableTexts) {
    // The check below knows the keys it looks for.
    ASSERT_TRUE(LooksLikeKey("main-menu-quit"));
    ASSERT_TRUE(LooksLikeKey("dialog-settings-restart.title"));
    ASSERT_FALSE(LooksLikeKey("bot-match.vreplay"));
    UiDriver ui(ForThisTest());
    ASSERT_TRUE(ui.Running());
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    ui.Frames(3);
    const UiDriver::Frame frame = ui.Capture("main-menu");
    EXPECT_EQ(frame.Width, 1280);
    EXPECT_EQ(frame.Height, 800);
    const UiDriver::Widget tree = ui.Tree();
    for (const std::vector<std::string_view>* ids : {&MenuLabels, &MenuButtons})
        for (std::string_view id : *ids) {
            SCOPED_TRACE(std::string(id));
            const UiDriver::Widget* widget = tree.Find(id);
            ASSERT_NE(widget, nullptr);
            ExpectReadable(*widget, frame);
        }
    for (std::string_view id : MenuLabels) EXPECT_TRUE(tree.Find(id)->Shown) << id;
    EXPECT_EQ(tree.Find("MAINMENU_TITLE")->Text, "Veltor");
    EXPECT_EQ(tree.Find("MAIN_MENU_HEADER")->Text, "Main menu");
}

TEST(MainMenuUiTest, QuitEndsTheProgramWithStatusZero) {
    UiDriver ui(ForThisTest());
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    ASSERT_TRUE(ui.Click("QUIT_BUTTON"));
    EXPECT_EQ(ui.WaitForExit(), 0);
}

TEST(MainMenuUiTest, ClosingTheWindowEndsTheProgramWithStatusZero) {
    UiDriver ui(ForThisTest());
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    ui.CloseWindow();
    EXPECT_EQ(ui.WaitForExit(), 0);
}

} // namespace MainMenuUiTests
} // namespace Veltor::Testing
