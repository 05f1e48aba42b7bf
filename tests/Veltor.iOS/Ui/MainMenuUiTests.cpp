// The main menu as a player meets it: the program starts on the sample
// content, the menu shows over the shell map, every button of its main page
// has a readable label, and Quit ends the program with status 0.

#include "UiDriver/UiDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {
namespace MainMenuUiTests {

namespace fs = std::filesystem;

// The program at 1280 x 800, writing into the test's own output folder.
UiDriver::Options ForThisTest() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    UiDriver::Options options;
    options.OutputFolder = fs::path(VELTOR_TEST_OUTPUT_DIR) / test->test_suite_name() / test->name();
    return options;
}

// The main page's buttons. A button whose window the sample content does
// not define stays hidden; Quit shows on the desktop, where the full
// layout is in use.
const std::vector<std::string_view> MenuButtons = {"SINGLEPLAYER_BUTTON", "MULTIPLAYER_BUTTON", "REPLAYS_BUTTON",
                                                   "MAP_EDITOR_BUTTON",   "SETTINGS_BUTTON",    "QUIT_BUTTON"};
// The labels the menu always shows.
const std::vector<std::string_view> MenuLabels = {"MAINMENU_TITLE", "MAIN_MENU_HEADER"};

// A message key of the sample content looks like "main-menu-quit": lower
// case words joined by dashes.
bool LooksLikeKey(const std::string& text) {
    if (text.find('-') == std::string::npos) return false;
    for (char c : text)
        if (!(c == '-' || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// The light pixels of the texts on the dark panels and the black around.
int32_t LightPixels(const UiDriver::Frame& frame, const IntRect& area) {
    int32_t light = 0;
    for (int32_t y = area.Y; y < area.Y + area.Height; ++y)
        for (int32_t x = area.X; x < area.X + area.Width; ++x) {
            const uint32_t pixel = frame.Pixel(x, y);
            const int32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
            if (red > 200 && green > 200 && blue > 200) ++light;
        }
    return light;
}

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
