/*
 * Drives the display settings page through its real controls and checks what reaches the settings,
 * the platform hooks and the settings file. The fixture builds the widgets the page looks up and
 * replaces the platform with hooks that read or record fixture fields. Register then attaches the
 * page logic and stores the restart check and reset action it hands back. Tests change a setting
 * or operate a control and read the widgets again, mostly without registering anew, because
 * labels, visibility and disabled states are worked out when asked for. Settings, localization and
 * hooks are shared state, so setup has to prepare them before a page is registered.
 */
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Settings/DisplaySettingsPanel.h"
#include "Veltor.Mods.Common/UI/Settings/MinimumWindowSize.h"
#include "Veltor.Mods.Common/UI/Settings/SettingsPlatform.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "../ButtonTestFixture.h"
#include "../DropDownListTypes.h"
#include "../Layout/LayoutTestWidgets.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Widgets/TestLayoutContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace DisplaySettingsPageTests {

using LayoutTesting::Child;
using Ids = DisplaySettingsIds;
using D = DisplaySettingsPanel;

// Holds a complete page of controls, but no page logic until a test calls Register. That gap lets
// a test choose the startup values, the world or the hooks first, or take a control away.
class DisplayPageTest : public ButtonTesting::ButtonTest {
protected:
    // The order matters: chrome, loader, texts and settings come before the widgets, and
    // everything comes before Register, which needs each control in place and reads the stored
    // name into its field.
    void SetUp() override {
        ButtonTest::SetUp();
        UiTesting::LoadTestChrome(content,
                                  (std::string(ButtonTesting::ButtonChrome) + UiTesting::DropDownArrowChrome).c_str());
        root.SetLoader(&registry);
        const std::vector<std::string> files = {"display.ftl"};
        Localization::Shared().Initialize("en", files, texts);
        ResetSettingsForTesting();
        // The settings file lies in the temporary directory and does not exist yet, so a test can
        // tell whether something was saved by looking for it.
        InitializeSettings(LaunchArguments(std::vector<std::string>{"SettingsFile=" + settingsFile.string()}));
        CurrentSettings().Player.Name = "Ann";
        // The startup values used by the restart check outlive a single page. Forgetting them
        // makes the next Register take them afresh instead of comparing with those of an earlier
        // test.
        D::ForgetRestartBaselineForTesting();
        SettingsPlatform::Hooks hooks;
        // The hooks read the fixture fields on each call, so a test can change screen, displays or
        // rendererKinds after registering. ResizeWindow is not set here, and a new size therefore
        // waits for the next start.
        hooks.ScreenSize = [this] { return screen; };
        hooks.DisplayCount = [this] { return displays; };
        hooks.RendererKinds = [this] { return rendererKinds; };
        hooks.SetVerticalSync = [this](bool enabled) { verticalSync.push_back(enabled); };
        SettingsPlatform::Replace(std::move(hooks));

        page->Bounds = {0, 0, 400, 300};
        panel->AddChild(page);
        Child<ScrollAreaControl>(*page, Ids::ScrollArea);
        // The order follows Ids::GraphicsToggles, and tests rely on it: index 0 is vertical sync
        // and index 1 the frame rate cap.
        for (const auto& [id, field] : Ids::GraphicsToggles) toggles.push_back(Child<ToggleBoxControl>(*page, id));
        slider = Child<SliderControl>(*page, Ids::FrameRateSlider);
        slider->Maximum = 1000.0f;
        relation = Child<ToggleBoxControl>(*page, Ids::RelationColoursToggle.first);
        Child<ToggleBoxControl>(*page, Ids::GameToggle.first);
        for (std::string_view id :
             {Ids::ModeButton, Ids::DisplayButton, Ids::RendererButton, Ids::LanguageButton, Ids::OrderLinesButton,
              Ids::StatusBarsButton, Ids::SizeLevelButton, Ids::ScaleButton, Ids::ColourButton}) {
            auto button = Make<ChoiceButtonControl>({0, 0, 100, 20}, page.get());
            button->Id = std::string(id);
            buttons.push_back(button);
        }
        fullscreenOnly = Child(*page, Ids::FullscreenOnly);
        windowOnly = Child(*page, Ids::WindowOnly);
        hint = Child(*page, Ids::RestartHint);
        name = Child<TextInputControl>(*page, Ids::NameField);
        // The size fields sit inside windowOnly, not directly on the page, so they are hidden
        // along with it outside windowed mode.
        width = Child<TextInputControl>(*windowOnly, Ids::WidthField);
        height = Child<TextInputControl>(*windowOnly, Ids::HeightField);
        // The smallest window is the divisor for the largest interface scale, so the screen sizes
        // in the scale test are chosen against 1024 x 720.
        limits.Width = 1024;
        limits.Height = 720;
    }
    // The hooks go first because they point into this fixture, and in one test into locals that
    // are already gone by now. The loader is cleared before the registry it points to is
    // destroyed.
    void TearDown() override {
        SettingsPlatform::Replace(SettingsPlatform::Hooks::Defaults());
        D::ForgetRestartBaselineForTesting();
        ResetSettingsForTesting();
        root.SetLoader(nullptr);
        ButtonTest::TearDown();
    }
    ChoiceButtonControl& Button(std::string_view id) { return *page->GetById<ChoiceButtonControl>(id); }

    // The page under a settings window that keeps what it registers.
    std::unique_ptr<D::Page> Register(SimulationWorld* world) {
        auto services = std::make_shared<D::PageServices>();
        services->Limits = &limits;
        services->World = world;
        services->LoadedLanguage = "en";
        services->Texts = D::Captions::Localized();
        services->ApplyRelationColours = [this] { ++worldCalls; };
        return std::make_unique<D::Page>(
            [this](const std::string& key, const std::string& label, auto init, auto reset) {
                registered.push_back(key + "/" + label);
                restartCheck = init(*page);
                resetAction = reset(*page);
            },
            "DISPLAY_PANEL", "settings-display", services);
    }

    // Members are initialised in declaration order, and some need an earlier one: settingsFile is
    // built from temp, and registry from layouts.
    Veltor::Testing::TempDirectory temp;
    std::filesystem::path settingsFile = temp / "settings.yaml";
    // Only the messages whose text a test compares are given here.
    Veltor::Testing::MemoryFileSystem texts{
        {"display.ftl", "settings-window-mode-windowed = Windowed\nsettings-window-mode-fullscreen = Fullscreen\n"
                        "settings-window-mode-borderless = Borderless\n"
                        "settings-display-number = Display { $number }\n"
                        "settings-frame-limit = Limit to { $fps } FPS\n"
                        "settings-status-bars-damaged = Damaged\n"}};
    Veltor::Testing::TestLayoutContent layouts{{{"ui/lists.yaml", UiTesting::DropDownTemplates}},
                                               &UiTesting::RegisterDropDownTypes};
    LayoutRegistry registry{layouts};
    MinimumWindowSize limits;
    SimulationWorld menuWorld{WorldKind::MenuBackground};
    SimulationWorld matchWorld{WorldKind::Match};
    std::shared_ptr<ContainerWidget> page = std::make_shared<ContainerWidget>();
    std::vector<std::shared_ptr<ToggleBoxControl>> toggles;
    std::shared_ptr<SliderControl> slider;
    std::shared_ptr<ToggleBoxControl> relation;
    std::vector<std::shared_ptr<ChoiceButtonControl>> buttons;
    std::shared_ptr<ContainerWidget> fullscreenOnly, windowOnly, hint;
    std::shared_ptr<TextInputControl> name, width, height;
    std::vector<std::string> registered;
    std::function<bool()> restartCheck;
    std::function<void()> resetAction;
    int worldCalls = 0;
    // Also stands for the window: the resize test writes an accepted size back here, so ScreenSize
    // then reports it.
    Int2Pair screen{1600, 1000};
    int32_t displays = 1;
    std::vector<int32_t> rendererKinds;
    std::vector<bool> verticalSync;
};

TEST_F(DisplayPageTest, DisplayAndRendererButtonsFollowWhatThePlatformOffers) {
    GraphicsSettings& g = CurrentSettings().Graphics;
    auto logic = Register(&menuWorld);
    EXPECT_EQ(registered, std::vector<std::string>{"DISPLAY_PANEL/settings-display"});
    EXPECT_TRUE(Button(Ids::DisplayButton).IsDisabled()) << "one display";
    displays = 3;
    EXPECT_FALSE(Button(Ids::DisplayButton).IsDisabled());
    // The stored display counts from 0 and the label from 1, so 1 reads "Display 2".
    g.VideoDisplay = 1;
    EXPECT_EQ(Button(Ids::DisplayButton).LabelTextSource(), "Display 2");

    EXPECT_TRUE(Button(Ids::RendererButton).IsDisabled()) << "no other kind and kind 0";
    // A stored kind other than 0 enables the button even while the platform offers no kinds.
    g.GlProfile = 2;
    EXPECT_FALSE(Button(Ids::RendererButton).IsDisabled());
    EXPECT_EQ(Button(Ids::RendererButton).LabelTextSource(), "DesktopCore");
    g.GlProfile = 0;
    rendererKinds = {2, 3};
    EXPECT_FALSE(Button(Ids::RendererButton).IsDisabled());
    Button(Ids::RendererButton).Activated();
    // An assertion that stops the test, because the next line dereferences the panel.
    ASSERT_NE(Button(Ids::RendererButton).AttachedPanel(), nullptr);
    EXPECT_EQ(Button(Ids::RendererButton).AttachedPanel()->Children().size(), 3u) << "0, then the usable kinds";
}

TEST_F(DisplayPageTest, TheScaleButtonNeedsAQuarterMoreThanTheSmallestWindowOverTheMenuWorld) {
    struct Case {
        Int2Pair Screen;
        SimulationWorld* World;
        bool Disabled;
    };
    // A quarter more means a ratio of at least 1.25 on both axes. 1280 x 800 gives 1.25 and about
    // 1.11, so the button is disabled; 1600 x 1000 gives about 1.56 and 1.39, so it is enabled.
    // The last two cases keep that screen and change the world alone: a match or no world disables
    // the button whatever the size.
    for (const Case& c : {Case{{1280, 800}, &menuWorld, true}, Case{{1600, 1000}, &menuWorld, false},
                          Case{{1600, 1000}, &matchWorld, true}, Case{{1600, 1000}, nullptr, true}}) {
        screen = c.Screen;
        auto logic = Register(c.World);
        EXPECT_EQ(Button(Ids::ScaleButton).IsDisabled(), c.Disabled) << c.Screen.X << " x " << c.Screen.Y;
        // The name field depends on the world but not on the screen: it stays enabled at 1280 x
        // 800.
        EXPECT_EQ(name->IsDisabled(), c.World != &menuWorld);
    }
    EXPECT_EQ(Button(Ids::ScaleButton).LabelTextSource(), "100%");
}

TEST_F(DisplayPageTest, TheNameFieldRestoresTheStoredNameOnBlanksAndEscape) {
    auto logic = Register(&menuWorld);
    PlayerSettings& player = CurrentSettings().Player;
    EXPECT_EQ(name->Text(), "Ann");
    name->SetText("   ");
    // Losing focus is what commits the text. Blanks are not a name, so the field falls back to the
    // stored one.
    name->YieldKeyboardFocus();
    EXPECT_EQ(name->Text(), "Ann");
    EXPECT_EQ(player.Name, "Ann");
    name->SetText("Bob");
    // Escape reports the key as handled and puts the stored name back, so the later focus loss has
    // nothing new to commit.
    EXPECT_TRUE(name->OnEscapeKey(KeyboardInput{}));
    EXPECT_EQ(name->Text(), "Ann");
    name->YieldKeyboardFocus();
    EXPECT_EQ(player.Name, "Ann") << "the focus loss after Escape changes nothing";
    // Enter commits as well, with the surrounding spaces trimmed.
    name->SetText(" Cy ");
    EXPECT_TRUE(name->OnEnterKey(KeyboardInput{}));
    EXPECT_EQ(player.Name, "Cy");
}

TEST_F(DisplayPageTest, TheRestartCheckAndHintFollowTheStartupValues) {
    GraphicsSettings& g = CurrentSettings().Graphics;
    // Set before Register so that windowed mode is among the startup values. Set afterwards, it
    // would count as a change and show the hint from the beginning.
    g.Mode = 0;
    auto logic = Register(&menuWorld);
    ASSERT_TRUE(restartCheck);
    EXPECT_TRUE(windowOnly->IsVisible()) << "the windowed mode shows the window size";
    EXPECT_FALSE(fullscreenOnly->IsVisible());
    EXPECT_FALSE(hint->IsVisible());
    g.MaxFramerate = 144;
    EXPECT_FALSE(restartCheck()) << "the frame rate needs no restart";

    // Without a window to take it, a new size waits for the next start.
    width->SetText("1280");
    EXPECT_FALSE(hint->IsVisible()) << "a size being typed is not applied yet";
    // The check does more than answer: it first applies what is typed in the size fields, which is
    // why the stored width changes here and why the hint has to be tested before this call.
    EXPECT_TRUE(restartCheck());
    EXPECT_EQ(g.WindowWidth, 1280);
    EXPECT_TRUE(hint->IsVisible()) << "a size the window could not take";

    for (const char* text : {"0", "-640", "wide", ""}) {
        width->SetText(text);
        // Called to apply the text; the stored width below is what matters, not the answer.
        restartCheck();
        EXPECT_EQ(g.WindowWidth, 1280) << "'" << text << "' keeps the stored size";
    }
    width->SetText("1024");
    // The first call applies 1024, which is the startup width again, and the second confirms that
    // no difference is left.
    restartCheck();
    EXPECT_FALSE(restartCheck());

    for (int32_t mode : {1, 2}) {
        g.Mode = mode;
        EXPECT_FALSE(windowOnly->IsVisible());
        EXPECT_TRUE(fullscreenOnly->IsVisible());
        EXPECT_TRUE(hint->IsVisible()) << "the mode differs from the start";
    }
    // Each change is undone before the next one, so the hint can only come from the display here
    // and only from the language below.
    g.Mode = 0;
    g.VideoDisplay = 1;
    EXPECT_TRUE(hint->IsVisible());
    g.VideoDisplay = 0;
    CurrentSettings().Game.Language = "de";
    EXPECT_TRUE(hint->IsVisible());
    EXPECT_TRUE(restartCheck());
}

// Enter in a size field resizes the window at once and saves the size;
// leaving the page applies a typed size too. A window that cannot take a
// size (full screen, a mobile screen) leaves it for the next start.
TEST_F(DisplayPageTest, ANewWindowSizeIsGivenToTheWindowAtOnceAndSaved) {
    GraphicsSettings& g = CurrentSettings().Graphics;
    g.Mode = 0;
    screen = {1024, 768};
    std::vector<Int2Pair> asked;
    bool takes = true;
    SettingsPlatform::Hooks hooks;
    hooks.ScreenSize = [this] { return screen; };
    // Records each request, even a refused one. An accepted size goes to screen, which is how the
    // page sees that the window has it.
    hooks.ResizeWindow = [&](Int2Pair size) {
        asked.push_back(size);
        if (takes) screen = size;
        return takes;
    };
    // Replaces the whole set from SetUp, not just the resize hook.
    SettingsPlatform::Replace(std::move(hooks));
    auto logic = Register(&menuWorld);

    width->SetText("1280");
    height->SetText(" 800");
    // Enter in one field applies both, so the height typed with a leading space is taken too.
    EXPECT_TRUE(width->OnEnterKey(KeyboardInput{}));
    EXPECT_EQ(asked, std::vector<Int2Pair>{Int2Pair(1280, 800)});
    EXPECT_EQ(screen, Int2Pair(1280, 800));
    EXPECT_EQ(height->Text(), "800") << "the fields show the size the window has";
    EXPECT_FALSE(hint->IsVisible());
    ASSERT_TRUE(std::filesystem::exists(settingsFile)) << "saved at once";
    // Read back from disk into a separate object, so the check does not pass on the values in
    // memory.
    const UserSettings saved(settingsFile, LaunchArguments());
    EXPECT_EQ(saved.Graphics.WindowWidth, 1280);
    EXPECT_EQ(saved.Graphics.WindowHeight, 800);
    EXPECT_FALSE(restartCheck()) << "the window has the size already";
    EXPECT_EQ(asked.size(), 1u) << "an unchanged size asks nothing";

    // Typed, then the page is left.
    width->SetText("1100");
    height->SetText("720");
    // No Enter this time: the restart check applies both fields, and since the window takes the
    // size no restart is needed.
    EXPECT_FALSE(restartCheck());
    EXPECT_EQ(screen, Int2Pair(1100, 720));

    takes = false;
    width->SetText("1366");
    // Pressed in the height field although only the width changed. The refused size is stored all
    // the same, and the window stays at 1100 x 720.
    EXPECT_TRUE(height->OnEnterKey(KeyboardInput{}));
    EXPECT_EQ(g.WindowWidth, 1366) << "kept for the next start";
    EXPECT_EQ(screen, Int2Pair(1100, 720));
    EXPECT_TRUE(hint->IsVisible());
    EXPECT_TRUE(restartCheck());
}

TEST_F(DisplayPageTest, TogglesApplyToTheWorldAndThePlatformAtOnce) {
    UserSettings& settings = CurrentSettings();
    auto logic = Register(&menuWorld);
    relation->Activated();
    EXPECT_TRUE(settings.Game.UseRelationshipColours);
    EXPECT_TRUE(relation->CheckedSource());
    // The colours are applied once per activation; registering the page did not apply them.
    EXPECT_EQ(worldCalls, 1);

    // Vertical sync starts on, so one activation turns it off, and the platform hears of it in the
    // same step.
    toggles[0]->Activated();
    EXPECT_FALSE(settings.Graphics.VSync);
    EXPECT_EQ(verticalSync, std::vector<bool>{false});

    EXPECT_EQ(toggles[1]->LabelTextSource(), "Limit to 60 FPS");
    // Either condition alone disables the slider: no cap, or rendering that follows the logic. The
    // cap is switched back on before the second is tried, and that one disables the cap toggle as
    // well.
    settings.Graphics.CapFramerate = false;
    EXPECT_TRUE(slider->IsDisabled()) << "no cap";
    settings.Graphics.CapFramerate = true;
    EXPECT_FALSE(slider->IsDisabled());
    settings.Graphics.RenderFollowsLogic = true;
    EXPECT_TRUE(slider->IsDisabled());
    EXPECT_TRUE(toggles[1]->IsDisabled());

    EXPECT_EQ(Button(Ids::ModeButton).LabelTextSource(), "Borderless");
    settings.Graphics.Mode = 0;
    EXPECT_EQ(Button(Ids::ModeButton).LabelTextSource(), "Windowed");
    EXPECT_EQ(Button(Ids::StatusBarsButton).LabelTextSource(), "Damaged");
    EXPECT_FALSE(std::filesystem::exists(settingsFile)) << "the window saves these";
}

TEST_F(DisplayPageTest, TheResetLeavesTheFileUnsaved) {
    UserSettings& settings = CurrentSettings();
    auto logic = Register(&menuWorld);
    // Both values differ from the defaults of 60 and 2, so the checks below can only pass if the
    // reset really wrote them.
    settings.Graphics.MaxFramerate = 10;
    settings.Graphics.TextureFilter = 0;
    ASSERT_TRUE(resetAction);
    resetAction();
    EXPECT_EQ(settings.Graphics.MaxFramerate, 60);
    EXPECT_EQ(settings.Graphics.TextureFilter, 2);
    EXPECT_FALSE(std::filesystem::exists(settingsFile));
}

TEST_F(DisplayPageTest, AMissingControlIsANullReference) {
    // Removed before Register, since the page looks its controls up while registering. The error
    // therefore comes at once and not at the first use of the hint.
    page->RemoveChild(hint.get());
    EXPECT_THROW(Register(&menuWorld), NullReferenceError);
}

} // namespace DisplaySettingsPageTests
} // namespace Veltor::Common
