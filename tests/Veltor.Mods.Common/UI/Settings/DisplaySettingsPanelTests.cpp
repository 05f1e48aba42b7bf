/*
 * Drives the display settings panel through its child widgets and reads the results back from the
 * settings object, the recorded chooser calls and the save count. The fixture adds bare controls
 * under the ids the panel uses, and Install then wires them to settings stored in a temporary
 * directory. Install returns the function that reads the typed values into the settings and
 * reports whether a restart is needed. The restart baseline and the widget root are shared by the
 * whole process, so both are reset before and after each test.
 */
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Settings/ColourChooserService.h"
#include "Veltor.Mods.Common/UI/Settings/DisplaySettingsPanel.h"
#include "Veltor.Mods.Common/UI/Settings/UiScaleChange.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "../Layout/LayoutTestWidgets.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace DisplaySettingsPanelTests {

using LayoutTesting::Child;
using Ids = DisplaySettingsIds;

class RecordingChooser final : public ColourChooserService {
public:
    void Show(ClickableControl&, int32_t argb, const ChosenCallback& onChosen) override {
        shown.push_back(argb);
        // The address serves only to compare two calls with each other; the copy in last is the
        // one a test calls after Show has returned.
        callbacks.push_back(&onChosen);
        last = onChosen;
    }
    std::vector<int32_t> shown;
    std::vector<const ChosenCallback*> callbacks;
    ChosenCallback last;
};

class DisplayPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The baseline is static state: one left behind by an earlier test would change what the
        // apply function reports here.
        DisplaySettingsPanel::ForgetRestartBaselineForTesting();
        WidgetRoot::Instance().Reset();
        // Set ahead of Install, which shows the stored name in the field.
        settings.Player.Name = "Ann";
        name = Child<TextInputControl>(*panel, Ids::NameField);
        width = Child<TextInputControl>(*panel, Ids::WidthField);
        height = Child<TextInputControl>(*panel, Ids::HeightField);
        colour = Child<ClickableControl>(*panel, Ids::ColourButton);
        first = Child<ToggleBoxControl>(*panel, Ids::FirstNotificationToggle);
        second = Child<ToggleBoxControl>(*panel, Ids::SecondNotificationToggle);
    }
    void TearDown() override {
        DisplaySettingsPanel::ForgetRestartBaselineForTesting();
        WidgetRoot::Instance().Reset();
    }
    // A null world is a valid argument and disables the name and colour controls. The callback
    // both counts and writes, so a test can look at the number of saves or at the file.
    std::function<bool()> Install(SimulationWorld* shown) {
        return DisplaySettingsPanel::Install(*panel, settings, shown, &chooser, "en", [this] {
            ++saves;
            settings.Save();
        });
    }

    // Declared before settings, whose path lies inside it, so the directory is also destroyed
    // after them.
    Veltor::Testing::TempDirectory temp;
    UserSettings settings{temp / "settings.yaml", LaunchArguments()};
    SimulationWorld menuWorld{WorldKind::MenuBackground};
    SimulationWorld matchWorld{WorldKind::Match};
    RecordingChooser chooser;
    std::shared_ptr<ContainerWidget> panel = std::make_shared<ContainerWidget>();
    std::shared_ptr<TextInputControl> name, width, height;
    std::shared_ptr<ClickableControl> colour;
    std::shared_ptr<ToggleBoxControl> first, second;
    int saves = 0;
};

TEST_F(DisplayPanelTest, NameFieldKeys) {
    Install(&menuWorld);
    EXPECT_EQ(name->Text(), "Ann");
    name->SetText("Bob");
    EXPECT_TRUE(name->OnEscapeKey(KeyboardInput{}));
    EXPECT_EQ(name->Text(), "Ann") << "the stored name shows again";
    EXPECT_EQ(settings.Player.Name, "Ann");
    // The escape flag was consumed: the next loss of focus commits.
    name->SetText("Cy:");
    // Enter commits the text without the colon, so "Cy:" is stored as "Cy".
    EXPECT_TRUE(name->OnEnterKey(KeyboardInput{}));
    EXPECT_EQ(settings.Player.Name, "Cy");
    EXPECT_EQ(saves, 0) << "the window saves when it is left";
}

TEST_F(DisplayPanelTest, ColourButton) {
    for (auto [world, disabled] :
         {std::pair<SimulationWorld*, bool>{&menuWorld, false}, {&matchWorld, true}, {nullptr, true}}) {
        // Each pass wires the same widgets again, and the newest call decides their state.
        Install(world);
        EXPECT_EQ(colour->IsDisabled(), disabled);
        EXPECT_EQ(name->IsDisabled(), disabled);
    }
    // The loop ended with a null world, which left the button disabled.
    Install(&menuWorld);
    colour->PressStarted(PointerInput{});
    colour->PressStarted(PointerInput{});
    ASSERT_EQ(chooser.callbacks.size(), 2u);
    EXPECT_EQ(chooser.callbacks[0], chooser.callbacks[1]) << "the same callback each time";
    EXPECT_EQ(static_cast<uint32_t>(chooser.shown[0]), 0xFFC82020u);
    // The callback takes a signed value and the settings hold an unsigned one; the casts carry the
    // same 32 bits across.
    chooser.last(static_cast<int32_t>(0xFF102030u));
    EXPECT_EQ(settings.Player.Colour.Argb, 0xFF102030u);
    // The two presses saved nothing by themselves; the one chosen colour accounts for the one
    // save.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(std::filesystem::exists(temp / "settings.yaml"));
}

TEST_F(DisplayPanelTest, ApplyCheckReadsTheTypedSize) {
    struct Case {
        const char* width;
        int32_t stored;
        bool restart;
    };
    const auto apply = Install(&menuWorld);
    // A text that is no positive whole number keeps the stored size.
    for (const Case& c : {Case{" 1024 ", 1024, false}, Case{"+1024", 1024, false}, Case{"1280", 1280, true},
                          Case{"", 1280, true}, Case{"wide", 1280, true}, Case{"12a", 1280, true},
                          Case{"-5", 1280, true}, Case{"0", 1280, true}, Case{"++1024", 1280, true}}) {
        // The cases share one settings object, so their order matters. "1280" is stored and
        // differs from the 1024 baseline; the refused texts after it keep 1280 and therefore still
        // report a restart. "12a" is not read as 12, and one plus sign is accepted but not two.
        width->SetText(c.width);
        height->SetText("768");
        EXPECT_EQ(apply(), c.restart) << "'" << c.width << "'";
        EXPECT_EQ(settings.Graphics.WindowWidth, c.stored) << "'" << c.width << "'";
        EXPECT_EQ(settings.Graphics.WindowHeight, 768);
    }
    // Back to the baseline width, so that the window mode is the only difference left.
    width->SetText("1024");
    settings.Graphics.Mode = 0;
    EXPECT_TRUE(apply()) << "the window mode differs from the baseline";
    settings.Graphics.Mode = 2;
    settings.Game.Language = "de";
    EXPECT_TRUE(apply()) << "the texts were loaded for another language";
    settings.Game.Language = "en";
    name->SetText("Dee");
    // Mode, size and language match the baseline again, so a changed name alone asks for no
    // restart.
    EXPECT_FALSE(apply());
    EXPECT_EQ(settings.Player.Name, "Dee") << "the typed name is committed";
}

TEST_F(DisplayPanelTest, NotificationTogglesSaveAtOnce) {
    Install(&menuWorld);
    ASSERT_EQ(settings.Game.NotificationMask, 3);
    EXPECT_TRUE(first->CheckedSource());
    // The mask holds one bit for each toggle: 3 is 1 + 2, the first toggle takes away 1 and leaves
    // 2, and the second takes away 2 and leaves 1.
    first->Activated();
    EXPECT_EQ(settings.Game.NotificationMask, 2);
    EXPECT_FALSE(first->CheckedSource());
    EXPECT_TRUE(second->CheckedSource());
    first->Activated();
    EXPECT_EQ(settings.Game.NotificationMask, 3);
    EXPECT_EQ(saves, 2);
    second->Activated();
    EXPECT_EQ(settings.Game.NotificationMask, 1);
}

TEST_F(DisplayPanelTest, ResetToDefaults) {
    WidgetRoot& root = WidgetRoot::Instance();
    auto window = std::make_shared<ContainerWidget>();
    window->Width = "37";
    // The bounds disagree with the Width of 37 on purpose: a width of 5 later means no layout has
    // run, and 37 means one has.
    window->Bounds = {0, 0, 5, 5};
    root.Root().AddChild(window);
    // Odd coordinates, so that halving them shows the rounding.
    root.HandleMouseInput(PointerInput{PointerEventKind::Move, PointerButtons::None, {101, 51}});
    ASSERT_EQ(root.LastMousePosition(), Int2Pair(101, 51));

    settings.Graphics.Mode = 0;
    settings.Graphics.WindowWidth = 640;
    settings.Graphics.FullscreenWidth = 1920;
    settings.Graphics.VSync = false;
    settings.Player.Name = "Zed";
    settings.Player.Colour = ArgbColor(0xFF00FF00u);
    settings.Game.NotificationMask = 0;
    settings.Game.Language = "de";
    DisplaySettingsPanel::MakeReset(settings)();
    EXPECT_EQ(settings.Graphics.Mode, 2);
    EXPECT_EQ(settings.Graphics.WindowWidth, 1024);
    EXPECT_EQ(settings.Graphics.FullscreenWidth, 1920) << "the second size is kept";
    EXPECT_FALSE(settings.Graphics.VSync) << "fields the panel does not show are kept";
    EXPECT_EQ(settings.Player.Name, PlayerSettings::DefaultName);
    EXPECT_EQ(settings.Player.Colour.Argb, 0xFFC82020u);
    EXPECT_EQ(settings.Game.NotificationMask, 3);
    EXPECT_EQ(settings.Game.Language, "en");
    EXPECT_EQ(window->Bounds.Width, 5) << "an unchanged scale lays nothing out";
    EXPECT_EQ(root.LastMousePosition(), Int2Pair(101, 51));

    // Going from 0.5 to 1.0 halves the mouse position: 101 becomes 50.5 and then 50, and 51
    // becomes 25.5 and then 25.
    settings.Graphics.UIScale = 0.5f;
    DisplaySettingsPanel::MakeReset(settings)();
    EXPECT_FLOAT_EQ(settings.Graphics.UIScale, 1.0f);
    EXPECT_EQ(window->Bounds.Width, 37) << "the tree is laid out again";
    EXPECT_EQ(root.LastMousePosition(), Int2Pair(50, 25));

    // The position starts from the already scaled (50, 25), so 25 / 2 = 12.5 gives 12.
    ApplyUiScaleChange(1.0f, 2.0f);
    EXPECT_EQ(root.LastMousePosition(), Int2Pair(25, 12)) << "halved, truncated";
}

} // namespace DisplaySettingsPanelTests
} // namespace Veltor::Common
