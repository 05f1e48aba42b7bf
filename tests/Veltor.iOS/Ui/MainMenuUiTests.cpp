// The main menu as a player meets it: the program starts on the sample
// content, the menu shows over the shell map, every button of its main page
// has a readable label, and Quit ends the program with status 0.

#include "LayoutFit.h"
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"
#include "Veltor.Game/Services/WidgetRoot.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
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
    EXPECT_EQ(frame.Width, 1024);
    EXPECT_EQ(frame.Height, 768);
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

// The shell map is drawn at the window's size, larger or smaller than the
// desktop (the offscreen driver's is 1024 x 768): the frame a screenshot
// takes is the window's, and its cells are as large as the view says
// (24 pixels at the sample's zoom 1), the same across and down.
class ShellMapPictureTest : public ::testing::TestWithParam<Int2Pair> {};

TEST_P(ShellMapPictureTest, IsTheWindowsPictureWithCellsOfTheViewsSize) {
    const Int2Pair window = GetParam();
    UiDriver::Options options = ForThisTest();
    options.WindowSize = window;
    UiDriver ui(options);
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    // The pointer's cursor is drawn into the frame: out of the map's way.
    ui.MovePointer({0, 0});
    const UiDriver::Frame frame = ui.Capture("shell-map");
    EXPECT_EQ(frame.Width, window.X);
    EXPECT_EQ(frame.Height, window.Y);
    const std::optional<Int2Pair> a = ui.CellOnScreen({0, 0}), b = ui.CellOnScreen({10, 10});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->X - a->X, 240);
    EXPECT_EQ(b->Y - a->Y, 240);
    // The map lies in the middle, right of the menu: measured along the
    // row and the column of the cell centres nearest to it.
    const Int2Pair centre{a->X + (window.X * 3 / 5 - a->X) / 24 * 24, a->Y + (window.Y / 2 - a->Y) / 24 * 24};
    EXPECT_EQ(DrawnCellSize(frame, {window.X / 2, centre.Y}, {1, 0}, window.X / 2), 24) << "across";
    EXPECT_EQ(DrawnCellSize(frame, {centre.X, 0}, {0, 1}, window.Y), 24) << "down";
}

// A window manager may give the window another size at any time (a tiling
// one does so unasked): the picture, the screenshot and the layouts follow,
// with cells of the same size, larger and smaller than before.
TEST(MainMenuUiTest, TheWindowFollowsASizeItIsGiven) {
    UiDriver::Options options = ForThisTest();
    options.WindowSize = Int2Pair{1024, 768};
    UiDriver ui(options);
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    for (const Int2Pair size : {Int2Pair{1280, 800}, Int2Pair{800, 600}}) {
        SCOPED_TRACE(std::to_string(size.X) + "x" + std::to_string(size.Y));
        ui.OnGameThread([&ui, size] {
            if (SDL_Window* window = SDL_GetWindowFromID(ui.WindowId())) SDL_SetWindowSize(window, size.X, size.Y);
        });
        ui.Frames(3);
        ui.MovePointer({0, 0});
        const UiDriver::Frame frame = ui.Capture("resized");
        EXPECT_EQ(frame.Width, size.X);
        EXPECT_EQ(frame.Height, size.Y);
        Int2Pair layout;
        ui.OnGameThread([&layout] { layout = WidgetRoot::Instance().LayoutWindowSize(); });
        EXPECT_EQ(layout, size) << "the interface is laid out for the new size";
        const std::optional<UiDriver::Widget> menu = ui.WaitForWidget("MAIN_MENU", 10);
        ASSERT_TRUE(menu.has_value());
        EXPECT_LE(menu->Bounds.X + menu->Bounds.Width, size.X) << "the menu is inside the window";
        EXPECT_LE(menu->Bounds.Y + menu->Bounds.Height, size.Y);
        const std::optional<Int2Pair> a = ui.CellOnScreen({0, 0}), b = ui.CellOnScreen({10, 10});
        ASSERT_TRUE(a && b);
        EXPECT_EQ(b->X - a->X, 240);
        EXPECT_EQ(b->Y - a->Y, 240);
        const Int2Pair centre{a->X + (size.X * 3 / 5 - a->X) / 24 * 24, a->Y + (size.Y / 2 - a->Y) / 24 * 24};
        EXPECT_EQ(DrawnCellSize(frame, {size.X / 2, centre.Y}, {1, 0}, size.X / 2), 24) << "across";
        EXPECT_EQ(DrawnCellSize(frame, {centre.X, 0}, {0, 1}, size.Y), 24) << "down";
    }
}

// Each page of the menu lies inside the window at the default size and at
// a larger one, and follows the window when it is resized while it shows.
TEST(MainMenuUiTest, ThePagesFitTheWindowAndFollowAResize) {
    UiDriver::Options options = ForThisTest();
    options.WindowSize = Int2Pair{1024, 768};
    UiDriver ui(options);
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    struct Page {
        const char* Button;
        const char* Id;
    };
    const std::vector<Page> pages = {
        {nullptr, "MAIN_MENU"}, {"SINGLEPLAYER_BUTTON", "SINGLEPLAYER_MENU"}, {"MAP_EDITOR_BUTTON", "MAP_EDITOR_MENU"}};
    for (const Int2Pair size : {Int2Pair{1024, 768}, Int2Pair{1280, 800}, Int2Pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.X) + "x" + std::to_string(size.Y));
        LayoutFit::ResizeWindow(ui, size);
        for (const Page& page : pages) {
            SCOPED_TRACE(page.Id);
            if (page.Button != nullptr) {
                ASSERT_TRUE(ui.Click(page.Button));
            }
            ASSERT_TRUE(ui.WaitForWidget(page.Id));
            ui.Frames(2);
            const UiDriver::Widget tree = ui.Tree();
            EXPECT_GE(LayoutFit::ExpectWindowFits(tree, "MAINMENU", size), 4);
            const UiDriver::Widget* panel = tree.Find(page.Id);
            ASSERT_NE(panel, nullptr);
            // Upright in the middle of the window's height.
            EXPECT_NEAR(panel->Bounds.Y + panel->Bounds.Height / 2, size.Y / 2, 1);
            if (page.Button != nullptr) {
                // The page's own Back, not a hidden page's.
                const UiDriver::Widget* back = panel->Find("BACK_BUTTON");
                ASSERT_NE(back, nullptr);
                ui.ClickAt({back->Bounds.X + back->Bounds.Width / 2, back->Bounds.Y + back->Bounds.Height / 2});
                ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU"));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ShellMapPictureTest,
                         ::testing::Values(Int2Pair{1280, 800}, Int2Pair{1024, 768}, Int2Pair{800, 600}),
                         [](const ::testing::TestParamInfo<Int2Pair>& size) {
                             return std::to_string(size.param.X) + "x" + std::to_string(size.param.Y);
                         });

} // namespace MainMenuUiTests
} // namespace Veltor::Testing
