// The settings window as a player meets it: opened from the main menu, its
// pages have readable labels, a new window size and sound volume take
// effect at once, are written to the settings file when the window is
// left (Back, or Escape) and are read by the next start; a key rebound on
// the hotkeys page is saved at once, is in force in the next start and
// goes back to its default with Reset; a damaged settings file neither
// stops the program nor loses what it held.

#include "LayoutFit.h"
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include "Veltor.Game/Application/KeyBindings/KeyBindingRegistry.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Input/KeyChord.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Files/AtomicFileWrite.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/OwnedFolder.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Veltor::Testing {
namespace SettingsUiTests {

namespace fs = std::filesystem;
using namespace WindowChecks;

// Where the reading half of the save-and-restart test finds the folder the
// writing half used.
constexpr const char* FolderVariable = "VELTOR_SETTINGS_UI_FOLDER";
constexpr const char* VolumeVariable = "VELTOR_SETTINGS_UI_VOLUME";

const std::vector<std::string_view> Pages = {"DISPLAY_PANEL", "AUDIO_PANEL", "INPUT_PANEL", "HOTKEYS_PANEL",
                                             "ADVANCED_PANEL"};

// The binding the hotkeys test rebinds: the chat line's key.
constexpr std::string_view ReboundBinding = "OpenGeneralChat";

fs::path OutputFolderOfThisTest() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return OwnedFolder(fs::path(VELTOR_TEST_OUTPUT_DIR) / test->test_suite_name() / test->name());
}

UiDriver::Options InFolder(const fs::path& folder) {
    UiDriver::Options options;
    options.OutputFolder = folder;
    return options;
}

// The program keeps its settings in its documents folder's support folder.
fs::path SettingsFileIn(const fs::path& folder) { return folder / "documents" / "Veltor" / "settings.yaml"; }

bool Inside(const IntRect& inner, const IntRect& outer) {
    return inner.X >= outer.X && inner.Y >= outer.Y && inner.X + inner.Width <= outer.X + outer.Width &&
           inner.Y + inner.Height <= outer.Y + outer.Height;
}

// Every text the shown part of the window carries is a message, not its
// key; the labels (not the controls, whose panels have light rims) that a
// page's scroll area (or the hotkeys page's list) shows whole draw their
// glyphs inside their bounds.
void ExpectReadableTexts(const UiDriver::Widget& widget, const UiDriver::Frame& frame, const IntRect& clip,
                         int32_t& labels) {
    if (!widget.Shown) return;
    if (widget.Text && widget.ClassName == "TextLabelControl" && !widget.Text->empty()) {
        SCOPED_TRACE(widget.Id);
        EXPECT_FALSE(LooksLikeKey(*widget.Text)) << *widget.Text;
        const IntRect& b = widget.Bounds;
        if (Inside({b.X, b.Y - 4, b.Width, b.Height + 8}, clip)) {
            EXPECT_GT(LightPixels(frame, b), 10) << *widget.Text;
            EXPECT_EQ(LightPixels(frame, {b.X, b.Y - 3, b.Width, 3}) +
                          LightPixels(frame, {b.X, b.Y + b.Height, b.Width, 3}),
                      0)
                << *widget.Text;
            ++labels;
        }
    } else if (widget.Text) {
        EXPECT_FALSE(LooksLikeKey(*widget.Text)) << widget.Id << ": " << *widget.Text;
    }
    const IntRect inner = widget.Id == "SETTINGS_SCROLLPANEL" || widget.Id == "HOTKEY_LIST" ? widget.Bounds : clip;
    for (const UiDriver::Widget& child : widget.Children) ExpectReadableTexts(child, frame, inner, labels);
}

// The tab of a page (the page itself has the same id, below the tabs).
bool ClickTab(UiDriver& ui, std::string_view page) {
    const UiDriver::Widget tree = ui.Tree();
    const UiDriver::Widget* tabs = tree.Find("TAB_CONTAINER");
    const UiDriver::Widget* tab = tabs != nullptr ? tabs->Find(page) : nullptr;
    if (tab == nullptr || !tab->Shown) {
        ADD_FAILURE() << "no tab for " << page;
        return false;
    }
    ui.ClickAt({tab->Bounds.X + tab->Bounds.Width / 2, tab->Bounds.Y + tab->Bounds.Height / 2});
    return true;
}

// The settings window's own Back: the main menu's hidden pages have one
// of that id too.
bool ClickBack(UiDriver& ui) {
    const UiDriver::Widget tree = ui.Tree();
    const UiDriver::Widget* window = tree.Find("SETTINGS_BACKGROUND");
    const UiDriver::Widget* back = window != nullptr ? window->Find("BACK_BUTTON") : nullptr;
    if (back == nullptr || !back->Shown) {
        ADD_FAILURE() << "no Back in the settings window";
        return false;
    }
    ui.ClickAt({back->Bounds.X + back->Bounds.Width / 2, back->Bounds.Y + back->Bounds.Height / 2});
    return true;
}

// Replaces the text of a field with another.
void Retype(UiDriver& ui, std::string_view field, std::string_view text) {
    ASSERT_TRUE(ui.Click(field));
    ui.Key(SDLK_END);
    for (int i = 0; i < 6; ++i) ui.Key(SDLK_BACKSPACE);
    ui.Type(text);
}

// The key button of a binding's row on the hotkeys page (the row's id is
// the binding's name); null when the page does not show it.
const UiDriver::Widget* KeyButtonOf(const UiDriver::Widget& tree, std::string_view binding) {
    const UiDriver::Widget* list = tree.Find("HOTKEY_LIST");
    const UiDriver::Widget* row = list != nullptr ? list->Find(binding) : nullptr;
    const UiDriver::Widget* button = row != nullptr ? row->Find("HOTKEY") : nullptr;
    return button != nullptr && button->Shown ? button : nullptr;
}

std::optional<std::string> KeyTextOf(UiDriver& ui, std::string_view binding) {
    const UiDriver::Widget tree = ui.Tree();
    const UiDriver::Widget* button = KeyButtonOf(tree, binding);
    return button != nullptr ? button->Text : std::nullopt;
}

// The chord the running program's key bindings give the name.
KeyChord BoundChord(UiDriver& ui, std::string_view binding) {
    KeyChord chord = KeyChord::Invalid;
    EXPECT_TRUE(ui.OnGameThread([&] {
        const std::shared_ptr<const KeyBindingLookup> bindings = KeyBindingLookup::Current();
        if (bindings != nullptr) chord = bindings->Get(binding).GetValue();
    }));
    return chord;
}

void ClickKeyButton(UiDriver& ui, std::string_view binding) {
    const UiDriver::Widget tree = ui.Tree();
    const UiDriver::Widget* button = KeyButtonOf(tree, binding);
    ASSERT_NE(button, nullptr) << "no row for " << binding;
    ui.ClickAt({button->Bounds.X + button->Bounds.Width / 2, button->Bounds.Y + button->Bounds.Height / 2});
    ui.Frames(2);
}

void OpenSettings(UiDriver& ui) {
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    ASSERT_TRUE(ui.Click("SETTINGS_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("SETTINGS_BACKGROUND"));
    ui.Frames(3);
}

TEST(SettingsUiTest, EveryPageShowsReadableLabels) {
    UiDriver ui(InFolder(OutputFolderOfThisTest()));
    OpenSettings(ui);
    const UiDriver::Frame whole = ui.Capture("settings");
    EXPECT_EQ(whole.Width, 1024);
    EXPECT_EQ(whole.Height, 768);
    for (std::string_view page : Pages) {
        SCOPED_TRACE(std::string(page));
        ASSERT_TRUE(ClickTab(ui, page));
        ui.Frames(3);
        const UiDriver::Frame frame = ui.Capture(fmt::format("settings-{}", page));
        const UiDriver::Widget tree = ui.Tree();
        const UiDriver::Widget* window = tree.Find("SETTINGS_BACKGROUND");
        ASSERT_NE(window, nullptr);
        int32_t labels = 0;
        ExpectReadableTexts(*window, frame, window->Bounds, labels);
        // The title and at least one row's label besides.
        EXPECT_GE(labels, 2);
        EXPECT_EQ(window->Find("SETTINGS_TITLE")->Text, "Settings");
        EXPECT_EQ(window->Find("BACK_BUTTON")->Text, "Back");
    }
}

TEST(SettingsUiTest, EscapeLeavesTheWindowForTheMainMenu) {
    UiDriver ui(InFolder(OutputFolderOfThisTest()));
    OpenSettings(ui);
    ui.Key(SDLK_ESCAPE);
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 50));
    ui.Frames(2);
    const UiDriver::Widget* window = ui.Tree().Find("SETTINGS_BACKGROUND");
    EXPECT_TRUE(window == nullptr || !window->Shown);
    // Leaving saves the settings.
    EXPECT_TRUE(fs::exists(SettingsFileIn(OutputFolderOfThisTest())));
}

TEST(SettingsUiTest, ResetAsksFirstWithThePagesTitle) {
    UiDriver ui(InFolder(OutputFolderOfThisTest()));
    OpenSettings(ui);
    ASSERT_TRUE(ui.Click("RESET_BUTTON"));
    const std::optional<UiDriver::Widget> title = ui.WaitForWidget("PROMPT_TITLE");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->Text, "Reset Display?");
    const UiDriver::Frame frame = ui.Capture("settings-reset-prompt");
    const UiDriver::Widget tree = ui.Tree();
    const UiDriver::Widget* prompt = tree.Find("TWOBUTTON_PROMPT");
    ASSERT_NE(prompt, nullptr);
    int32_t labels = 0;
    ExpectReadableTexts(*prompt, frame, prompt->Bounds, labels);
    EXPECT_GE(labels, 2);
    EXPECT_EQ(prompt->Find("CONFIRM_BUTTON")->Text, "Reset");
    EXPECT_EQ(prompt->Find("CANCEL_BUTTON")->Text, "Cancel");
    ASSERT_TRUE(ui.Click("CANCEL_BUTTON"));
    EXPECT_TRUE(ui.WaitForWidget("SETTINGS_BACKGROUND"));
}

// The second half of the next test: a start with the settings the first
// half wrote, and no window size of its own. Run by the first half.
TEST(SettingsUiTest, DISABLED_TheNextStartReadsTheSavedSettings) {
    const char* folder = std::getenv(FolderVariable);
    ASSERT_NE(folder, nullptr);
    UiDriver::Options options = InFolder(folder);
    options.WindowSize.reset();
    UiDriver ui(options);
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    const UiDriver::Frame frame = ui.Capture("second-start");
    EXPECT_EQ(frame.Width, 1100);
    EXPECT_EQ(frame.Height, 720);
    OpenSettings(ui);
    const UiDriver::Widget tree = ui.Tree();
    EXPECT_EQ(tree.Find("WINDOW_WIDTH")->Text, "1100");
    EXPECT_EQ(tree.Find("WINDOW_HEIGHT")->Text, "720");
    ASSERT_TRUE(ClickTab(ui, "AUDIO_PANEL"));
    ui.Frames(2);
    const std::optional<UiDriver::Widget> volume = ui.WaitForWidget("SOUND_VOLUME_SLIDER");
    ASSERT_TRUE(volume && volume->Value);
    const char* saved = std::getenv(VolumeVariable);
    ASSERT_NE(saved, nullptr);
    EXPECT_FLOAT_EQ(*volume->Value, std::stof(saved));
}

TEST(SettingsUiTest, TheWindowSizeAndVolumeAreSavedAndTheNextStartReadsThem) {
    const fs::path folder = OutputFolderOfThisTest();
    std::error_code error;
    fs::remove_all(folder / "documents", error);
    float volume = 0;
    {
        UiDriver ui(InFolder(folder));
        OpenSettings(ui);
        Retype(ui, "WINDOW_WIDTH", "1100");
        Retype(ui, "WINDOW_HEIGHT", "720");
        ASSERT_TRUE(ClickTab(ui, "AUDIO_PANEL"));
        ui.Frames(3);
        const std::optional<UiDriver::Widget> slider = ui.WaitForWidget("SOUND_VOLUME_SLIDER");
        ASSERT_TRUE(slider);
        ui.ClickAt({slider->Bounds.X + slider->Bounds.Width * 4 / 5, slider->Bounds.Y + slider->Bounds.Height / 2});
        const std::optional<UiDriver::Widget> moved = ui.WaitForWidget("SOUND_VOLUME_SLIDER");
        ASSERT_TRUE(moved && moved->Value);
        // Four fifths along the track, give or take the thumb's width.
        EXPECT_NEAR(*moved->Value, 0.8f, 0.05f);
        volume = *moved->Value;

        // The new window size took effect when the page was left: leaving
        // the window asks for no restart.
        ASSERT_TRUE(ClickBack(ui));
        ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU"));
        ui.Frames(2);
        EXPECT_EQ(ui.Tree().Find("PROMPT_TITLE"), nullptr);
        const UiDriver::Frame resized = ui.Capture("after-settings");
        EXPECT_EQ(resized.Width, 1100);
        EXPECT_EQ(resized.Height, 720);
    }

    const fs::path file = SettingsFileIn(folder);
    ASSERT_TRUE(fs::exists(file));
    const UserSettings written(file, LaunchArguments());
    EXPECT_EQ(written.Graphics.WindowWidth, 1100);
    EXPECT_EQ(written.Graphics.WindowHeight, 720);
    EXPECT_FLOAT_EQ(written.Sound.SoundVolume, volume);

    // The next start is another process, as a player's would be.
    const std::string command = fmt::format(
        "{}='{}' {}={} '{}' --gtest_also_run_disabled_tests --gtest_filter=SettingsUiTest.DISABLED_TheNextStartReadsTheSavedSettings",
        FolderVariable, folder.string(), VolumeVariable, volume, fs::read_symlink("/proc/self/exe").string());
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// What the settings pages stack on purpose: the display row's windowed
// and full-screen halves (one shows at a time), the two lines of each
// mouse description that share a place (one shows per command style), the
// hotkeys page's notices, the colour chooser's two tabs, and the page
// template under the pages.
const LayoutFit::StackedPairs StackedInSettings = {
    {"WINDOW_RESOLUTION", "DISPLAY_SELECTION"},
    {"MOUSE_CONTROL_DESC_CLASSIC", "MOUSE_CONTROL_DESC_MODERN"},
    {"DESC_SELECTION", "DESC_COMMANDS"},
    {"DESC_ZOOM", "DESC_ZOOM_MODIFIER"},
    {"DUPLICATE_NOTICE", "DEFAULT_NOTICE"},
    {"HOTKEY_LIST", "HOTKEY_EMPTY_LIST"},
    {"MIXER_TAB", "PALETTE_TAB"},
    // The empty template the pages are copied from.
    {"PANEL_TEMPLATE", "DISPLAY_PANEL"},
    {"PANEL_TEMPLATE", "AUDIO_PANEL"},
    {"PANEL_TEMPLATE", "INPUT_PANEL"},
    {"PANEL_TEMPLATE", "HOTKEYS_PANEL"},
    {"PANEL_TEMPLATE", "ADVANCED_PANEL"},
};

// The SDL window's size and the size the interface lays out in.
std::pair<Int2Pair, Int2Pair> WindowAndLayoutSize(UiDriver& ui) {
    Int2Pair window, layout;
    ui.OnGameThread([&] {
        if (SDL_Window* handle = SDL_GetWindowFromID(ui.WindowId())) SDL_GetWindowSize(handle, &window.X, &window.Y);
        layout = WidgetRoot::Instance().LayoutWindowSize();
    });
    return {window, layout};
}

void ExpectSettingsFit(UiDriver& ui, Int2Pair size) {
    for (std::string_view page : Pages) {
        SCOPED_TRACE(std::string(page));
        ASSERT_TRUE(ClickTab(ui, page));
        ui.Frames(3);
        EXPECT_GE(LayoutFit::ExpectWindowFits(ui.Tree(), "SETTINGS_BACKGROUND", size, StackedInSettings), 10);
    }
    ASSERT_TRUE(ClickTab(ui, Pages.front()));
    ui.Frames(2);
}

// The settings window, each of its pages and the colour chooser lie inside
// the window at the default size and at a larger one, and follow a resize
// while they show.
TEST(SettingsUiTest, TheWindowItsPagesAndTheColourChooserFitAndFollowAResize) {
    UiDriver::Options options = InFolder(OutputFolderOfThisTest());
    options.WindowSize = Int2Pair{1024, 768};
    UiDriver ui(options);
    OpenSettings(ui);
    for (const Int2Pair size : {Int2Pair{1024, 768}, Int2Pair{1280, 800}, Int2Pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.X) + "x" + std::to_string(size.Y));
        LayoutFit::ResizeWindow(ui, size);
        ExpectSettingsFit(ui, size);
        ASSERT_TRUE(ui.Click("PLAYERCOLOR"));
        ASSERT_TRUE(ui.WaitForWidget("COLOURPICKER_CHOOSER"));
        ui.Frames(2);
        EXPECT_GE(LayoutFit::ExpectWindowFits(ui.Tree(), "COLOURPICKER_CHOOSER", size, StackedInSettings), 6);
        ASSERT_TRUE(ui.Click("PALETTE_TAB_BUTTON"));
        ui.Frames(2);
        EXPECT_GE(LayoutFit::ExpectWindowFits(ui.Tree(), "COLOURPICKER_CHOOSER", size, StackedInSettings), 6);
        // A click beside the chooser closes it.
        ui.ClickAt({60, 740});
        for (int32_t frame = 0; frame < 100 && ui.Tree().Find("COLOURPICKER_CHOOSER") != nullptr; ++frame) ui.Frames(1);
        ASSERT_EQ(ui.Tree().Find("COLOURPICKER_CHOOSER"), nullptr);
    }
}

// A size typed on the display page and confirmed with Enter is the
// window's at once: SDL's window and the interface have it, the settings
// window still fits, the file has it, and leaving asks for no restart.
TEST(SettingsUiTest, ANewWindowSizeIsTheWindowsAtOnce) {
    const fs::path folder = OutputFolderOfThisTest();
    std::error_code error;
    fs::remove_all(folder / "documents", error);
    UiDriver::Options options = InFolder(folder);
    options.WindowSize = Int2Pair{1024, 768};
    UiDriver ui(options);
    OpenSettings(ui);
    ASSERT_EQ(WindowAndLayoutSize(ui).first, Int2Pair(1024, 768));
    for (const Int2Pair size : {Int2Pair{1280, 800}, Int2Pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.X) + "x" + std::to_string(size.Y));
        Retype(ui, "WINDOW_WIDTH", std::to_string(size.X));
        Retype(ui, "WINDOW_HEIGHT", std::to_string(size.Y));
        ui.Key(SDLK_RETURN);
        ui.Frames(3);
        const auto [window, layout] = WindowAndLayoutSize(ui);
        EXPECT_EQ(window, size);
        EXPECT_EQ(layout, size);
        const UiDriver::Frame frame = ui.Capture("resized-from-settings");
        EXPECT_EQ(frame.Width, size.X);
        EXPECT_EQ(frame.Height, size.Y);
        const UiDriver::Widget shown = ui.Tree();
        const UiDriver::Widget* hint = shown.Find("RESTART_REQUIRED_DESC");
        EXPECT_TRUE(hint == nullptr || !hint->Shown) << "no restart for the size";
        ExpectSettingsFit(ui, size);
        const UserSettings written(SettingsFileIn(folder), LaunchArguments());
        EXPECT_EQ(written.Graphics.WindowWidth, size.X);
        EXPECT_EQ(written.Graphics.WindowHeight, size.Y);
    }
    ASSERT_TRUE(ClickBack(ui));
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU"));
    ui.Frames(2);
    EXPECT_EQ(ui.Tree().Find("PROMPT_TITLE"), nullptr);
}

// The first shown widget below the one given whose text is this.
const UiDriver::Widget* FindByText(const UiDriver::Widget& widget, std::string_view text) {
    if (widget.Shown && widget.Text && *widget.Text == text) return &widget;
    for (const UiDriver::Widget& child : widget.Children)
        if (const UiDriver::Widget* found = FindByText(child, text)) return found;
    return nullptr;
}

// A change that still needs a restart (the window mode) asks for one when
// the window is left; answering Restart sets the content up again and the
// main menu comes back over its shell map, with the new mode saved.
TEST(SettingsUiTest, RestartNowBringsTheMainMenuBack) {
    const fs::path folder = OutputFolderOfThisTest();
    std::error_code error;
    fs::remove_all(folder / "documents", error);
    UiDriver::Options options = InFolder(folder);
    options.WindowSize = Int2Pair{1024, 768};
    UiDriver ui(options);
    OpenSettings(ui);
    ASSERT_TRUE(ui.Click("MODE_DROPDOWN"));
    ui.Frames(2);
    const UiDriver::Widget tree = ui.Tree();
    const UiDriver::Widget* borderless = FindByText(tree, "Borderless");
    ASSERT_NE(borderless, nullptr);
    ui.ClickAt(
        {borderless->Bounds.X + borderless->Bounds.Width / 2, borderless->Bounds.Y + borderless->Bounds.Height / 2});
    ui.Frames(2);
    ASSERT_TRUE(ClickBack(ui));
    const std::optional<UiDriver::Widget> title = ui.WaitForWidget("PROMPT_TITLE");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->Text, "Restart now?");
    ui.Capture("settings-restart-prompt");
    // Setting the content up again stops the frames for a while (longer
    // than the driver allows a frame on a busy machine): the click goes in
    // as SDL events, and the menu is waited for by the clock.
    const std::optional<UiDriver::Widget> confirm = ui.WaitForWidget("CONFIRM_BUTTON");
    ASSERT_TRUE(confirm);
    ui.ClickAsEvents({confirm->Bounds.X + confirm->Bounds.Width / 2, confirm->Bounds.Y + confirm->Bounds.Height / 2});
    const auto clicked = std::chrono::steady_clock::now();
    const bool back = ui.WaitByClock(
        [&ui] {
            const UiDriver::Widget tree = ui.Tree();
            const UiDriver::Widget* menu = tree.Find("MAIN_MENU");
            return menu != nullptr && menu->Shown && tree.Find("SETTINGS_BACKGROUND") == nullptr;
        },
        std::chrono::seconds(90));
    ASSERT_TRUE(back) << "the menu is back after the restart";
    // How long the player waited, in the test's record (the limit above
    // is a loaded build machine's).
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - clicked);
    RecordProperty("restart_ms", static_cast<int>(took.count()));
    ui.Frames(3);
    const UiDriver::Frame frame = ui.Capture("after-restart");
    EXPECT_GT(LightPixels(frame, {0, 0, frame.Width, frame.Height}), 100) << "the window is not black";
    EXPECT_TRUE(ui.Tree().Find("MAIN_MENU")->Shown);
    EXPECT_EQ(UserSettings(SettingsFileIn(folder), LaunchArguments()).Graphics.Mode, 2);
    // The program still answers.
    ASSERT_TRUE(ui.Click("QUIT_BUTTON"));
    EXPECT_EQ(ui.WaitForExit(), 0);
}

TEST(SettingsUiTest, ThePlayerColourIsChosenInTheColourChooserAndSaved) {
    const fs::path folder = OutputFolderOfThisTest();
    std::error_code error;
    fs::remove_all(folder / "documents", error);
    {
        UiDriver ui(InFolder(folder));
        OpenSettings(ui);
        ASSERT_TRUE(ui.Click("PLAYERCOLOR"));
        std::optional<UiDriver::Widget> chooser = ui.WaitForWidget("COLOURPICKER_CHOOSER");
        ASSERT_TRUE(chooser);
        ui.Frames(3);
        const UiDriver::Frame frame = ui.Capture("colour-chooser");
        chooser = ui.WaitForWidget("COLOURPICKER_CHOOSER");
        ASSERT_TRUE(chooser);
        for (std::string_view id : {"MIXER_TAB_BUTTON", "PALETTE_TAB_BUTTON", "RANDOM_BUTTON", "STORE_BUTTON"}) {
            const UiDriver::Widget* button = chooser->Find(id);
            ASSERT_NE(button, nullptr) << id;
            EXPECT_TRUE(button->Shown) << id;
            EXPECT_FALSE(LooksLikeKey(button->Text.value_or(""))) << id;
            int32_t labels = 0;
            ExpectReadableTexts(*button, frame, button->Bounds, labels);
        }

        // The palette tab: the sample rules' sixteen presets; the third is a
        // green. Picking it and closing the chooser makes it the colour.
        ASSERT_TRUE(ui.Click("PALETTE_TAB_BUTTON"));
        ui.Frames(2);
        chooser = ui.WaitForWidget("PRESET_AREA");
        ASSERT_TRUE(chooser);
        std::vector<const UiDriver::Widget*> presets;
        for (const UiDriver::Widget& swatch : chooser->Children)
            if (swatch.Shown) presets.push_back(&swatch);
        ASSERT_EQ(presets.size(), 16u);
        const UiDriver::Widget& green = *presets[2];
        ui.ClickAt({green.Bounds.X + green.Bounds.Width / 2, green.Bounds.Y + green.Bounds.Height / 2});
        ui.Frames(2);
        (void)ui.Capture("colour-chooser-palette");
        // A click beside the chooser closes it.
        ui.ClickAt({60, 740});
        for (int32_t frame = 0; frame < 100 && ui.Tree().Find("COLOURPICKER_CHOOSER") != nullptr; ++frame) ui.Frames(1);
        EXPECT_EQ(ui.Tree().Find("COLOURPICKER_CHOOSER"), nullptr);
        ASSERT_TRUE(ClickBack(ui));
        ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU"));
    }
    const UserSettings written(SettingsFileIn(folder), LaunchArguments());
    EXPECT_EQ(written.Player.Colour.Argb, 0xFF32A046u);
}

// The second half of the next test: a start with the rebound key the first
// half saved. Run by the first half.
TEST(SettingsUiTest, DISABLED_TheNextStartUsesTheReboundKey) {
    const char* folder = std::getenv(FolderVariable);
    ASSERT_NE(folder, nullptr);
    const fs::path file = SettingsFileIn(folder);
    {
        UiDriver ui(InFolder(folder));
        OpenSettings(ui);
        EXPECT_TRUE(BoundChord(ui, ReboundBinding).SameAs(KeyChord(Keycode::Y)));
        ASSERT_TRUE(ClickTab(ui, "HOTKEYS_PANEL"));
        ui.Frames(3);
        EXPECT_EQ(KeyTextOf(ui, ReboundBinding), "Y");
        // Reset gives the chosen binding its default key back.
        ClickKeyButton(ui, ReboundBinding);
        ui.Key(SDLK_ESCAPE);
        ASSERT_TRUE(ui.Click("RESET_HOTKEY_BUTTON"));
        ui.Frames(2);
        EXPECT_EQ(KeyTextOf(ui, ReboundBinding), "Enter");
        EXPECT_TRUE(BoundChord(ui, ReboundBinding).SameAs(KeyChord(Keycode::Return)));
        ASSERT_TRUE(ClickBack(ui));
        ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU"));
    }
    // A key back at its default leaves nothing in the file.
    EXPECT_EQ(UserSettings(file, LaunchArguments()).Overrides.Find(std::string(ReboundBinding)), nullptr);
}

TEST(SettingsUiTest, AKeyReboundOnTheHotkeysPageIsSavedAndTheNextStartUsesIt) {
    const fs::path folder = OutputFolderOfThisTest();
    std::error_code error;
    fs::remove_all(folder / "documents", error);
    {
        UiDriver ui(InFolder(folder));
        OpenSettings(ui);
        ASSERT_TRUE(ClickTab(ui, "HOTKEYS_PANEL"));
        ui.Frames(3);
        const UiDriver::Frame frame = ui.Capture("settings-hotkeys");
        const UiDriver::Widget tree = ui.Tree();
        // The bindings under the headers of their groups, the chat's first.
        const UiDriver::Widget* list = tree.Find("HOTKEY_LIST");
        ASSERT_NE(list, nullptr);
        std::vector<std::string> headers;
        for (const UiDriver::Widget& row : list->Children)
            if (row.Shown && row.Id == "HEADER")
                if (const UiDriver::Widget* label = row.Find("LABEL"); label != nullptr && label->Text)
                    headers.push_back(*label->Text);
        EXPECT_EQ(headers, (std::vector<std::string>{"Chat", "Commands", "Production", "View", "Control groups",
                                                     "Statistics", "Menus"}));
        const UiDriver::Widget* window = tree.Find("SETTINGS_BACKGROUND");
        ASSERT_NE(window, nullptr);
        int32_t labels = 0;
        ExpectReadableTexts(*window, frame, window->Bounds, labels);
        EXPECT_GE(labels, 4);
        EXPECT_EQ(KeyTextOf(ui, ReboundBinding), "Enter");
        EXPECT_EQ(KeyTextOf(ui, "ControlGroupCreate01"), "Ctrl + 1");

        // A click on the key and a key press rebind it, and it is in force
        // at once.
        ClickKeyButton(ui, ReboundBinding);
        ui.Key(SDLK_y);
        ui.Frames(2);
        EXPECT_EQ(KeyTextOf(ui, ReboundBinding), "Y");
        EXPECT_TRUE(BoundChord(ui, ReboundBinding).SameAs(KeyChord(Keycode::Y)));
        ui.Capture("settings-hotkeys-rebound");

        // A key another binding of the match has is held in the field with
        // the conflict told, and Escape puts the stored key back.
        ClickKeyButton(ui, "OpenTeamChat");
        ui.Key(SDLK_s);
        ui.Frames(2);
        const std::optional<UiDriver::Widget> notice = ui.WaitForWidget("DUPLICATE_NOTICE");
        ASSERT_TRUE(notice);
        EXPECT_TRUE(notice->Shown);
        const std::string told = notice->Text.value_or("");
        EXPECT_NE(told.find("Stop"), std::string::npos) << told;
        EXPECT_NE(told.find("Playing"), std::string::npos) << told;
        ui.Key(SDLK_ESCAPE);
        ui.Frames(2);
        EXPECT_TRUE(BoundChord(ui, "OpenTeamChat").SameAs(KeyChord(Keycode::Return, ModifierKeys::Shift)));
        EXPECT_TRUE(BoundChord(ui, "Stop").SameAs(KeyChord(Keycode::S)));

        ASSERT_TRUE(ClickBack(ui));
        ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU"));
    }

    const UserSettings written(SettingsFileIn(folder), LaunchArguments());
    const UserSettings::OverrideValue* stored = written.Overrides.Find(std::string(ReboundBinding));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, KeyBindingRegistry::ToOverrideValue(KeyChord(Keycode::Y)));
    EXPECT_EQ(written.Overrides.Find("OpenTeamChat"), nullptr);

    const std::string command = fmt::format(
        "{}='{}' '{}' --gtest_also_run_disabled_tests --gtest_filter=SettingsUiTest.DISABLED_TheNextStartUsesTheReboundKey",
        FolderVariable, folder.string(), fs::read_symlink("/proc/self/exe").string());
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(SettingsUiTest, ADamagedSettingsFileIsReportedAndReadAsFarAsItGoes) {
    const fs::path folder = OutputFolderOfThisTest();
    std::error_code error;
    fs::remove_all(folder / "documents", error);
    const fs::path file = SettingsFileIn(folder);
    fs::create_directories(file.parent_path());
    const std::string damaged = "Sound:\n\tSoundVolume: 0.3\nPlayer:\n\t\t\tName: Ada\n";
    WriteFileAtomically(file, damaged);

    ::testing::internal::CaptureStderr();
    UiDriver ui(InFolder(folder));
    ui.WaitForWidget("MAIN_MENU", 150);
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find(fmt::format("The settings file {} is damaged at line 4", file.string())), std::string::npos)
        << told;
    // The window tells it once more, over its page.
    ASSERT_TRUE(ui.Click("SETTINGS_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("PROMPT_TITLE"));
    ASSERT_TRUE(ui.Click("CANCEL_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("SETTINGS_BACKGROUND"));
    ui.Frames(2);
    ASSERT_TRUE(ClickTab(ui, "AUDIO_PANEL"));
    const std::optional<UiDriver::Widget> volume = ui.WaitForWidget("SOUND_VOLUME_SLIDER");
    ASSERT_TRUE(volume && volume->Value);
    EXPECT_NEAR(*volume->Value, 0.3f, 0.001f);
    ui.Capture("settings-after-damaged-file");
    // The whole damaged file is kept beside the one being used.
    EXPECT_EQ(ReadFileText(fs::path(file.string() + ".damaged")), damaged);
    ASSERT_TRUE(ClickBack(ui));
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU"));
    EXPECT_NEAR(UserSettings(file, LaunchArguments()).Sound.SoundVolume, 0.3f, 0.001f);
}

// A start's launch words hold for that run only: saving writes what the
// player changed, keeps what the file held, and leaves the launch values
// (the window mode the program itself passes, the window size and volumes
// given on the command line) out.
TEST(SettingsUiTest, SavingWritesThePlayersChangesAndNotTheLaunchWords) {
    const fs::path folder = OutputFolderOfThisTest();
    std::error_code error;
    fs::remove_all(folder / "documents", error);
    const fs::path file = SettingsFileIn(folder);
    fs::create_directories(file.parent_path());
    WriteFileAtomically(file, "Graphics:\n\tWindowWidth: 1100\n\tWindowHeight: 720\nSound:\n\tMusicVolume: 0.4\n");
    UiDriver::Options options = InFolder(folder);
    options.WindowSize = Int2Pair{1024, 768};
    options.Words = {"Sound.SoundVolume=0.2", "Sound.MusicVolume=0.9"};
    float volume = 0;
    {
        UiDriver ui(options);
        OpenSettings(ui);
        EXPECT_EQ(ui.Capture("launched").Width, 1024) << "the launch words rule this run";
        ASSERT_TRUE(ClickTab(ui, "AUDIO_PANEL"));
        ui.Frames(3);
        const std::optional<UiDriver::Widget> slider = ui.WaitForWidget("SOUND_VOLUME_SLIDER");
        ASSERT_TRUE(slider && slider->Value);
        EXPECT_NEAR(*slider->Value, 0.2f, 0.001f);
        ui.ClickAt({slider->Bounds.X + slider->Bounds.Width * 4 / 5, slider->Bounds.Y + slider->Bounds.Height / 2});
        const std::optional<UiDriver::Widget> moved = ui.WaitForWidget("SOUND_VOLUME_SLIDER");
        ASSERT_TRUE(moved && moved->Value);
        EXPECT_NEAR(*moved->Value, 0.8f, 0.05f);
        volume = *moved->Value;
        ASSERT_TRUE(ClickBack(ui));
        ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU"));
    }
    const std::string text = ReadFileText(file);
    const UserSettings written(file, LaunchArguments());
    EXPECT_FLOAT_EQ(written.Sound.SoundVolume, volume) << "the player's change, over a launch value\n" << text;
    EXPECT_FLOAT_EQ(written.Sound.MusicVolume, 0.4f) << "the saved value, not the launch word's\n" << text;
    EXPECT_EQ(written.Graphics.WindowWidth, 1100) << text;
    EXPECT_EQ(written.Graphics.WindowHeight, 720) << text;
    EXPECT_EQ(written.Graphics.Mode, GraphicsSettings().Mode) << text;
    EXPECT_TRUE(written.Game.LanProbeTargets.empty()) << text;
}

} // namespace SettingsUiTests
} // namespace Veltor::Testing
