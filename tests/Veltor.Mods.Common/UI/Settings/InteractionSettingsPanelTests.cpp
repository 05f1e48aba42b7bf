/*
 * Runs the input settings page against a hand-built widget tree and checks what its controls show
 * and store. The fixture builds the controls under the ids the page looks up, points the settings
 * at a temporary file and records pointer hook calls. Register then hands the page a callback that
 * runs its init and reset steps at once and keeps what they return. After that the tests change
 * the shared settings or activate a control, and read the labels, lists and hints back. Settings,
 * localization and platform hooks are shared state, so SetUp has to finish before Register, and
 * TearDown undoes the hooks, settings and loader.
 */
#include "Veltor.Mods.Common/UI/Settings/InteractionSettingsPanel.h"

#include "Veltor.Game/Application/KeyBindings/KeyChordDisplay.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/ModifierKeys.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Settings/SettingsPlatform.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"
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
namespace InteractionSettingsPanelTests {

using LayoutTesting::Child;
using P = InteractionSettingsPanel;

// Holds the page and its controls, plus whatever registration returned. Controls are kept as
// shared pointers, so one that a test removes from the page stays alive until the fixture goes.
class InteractionPanelTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        // The choice buttons also draw a drop-down arrow, so the arrow chrome is appended to the
        // plain button chrome.
        UiTesting::LoadTestChrome(content,
                                  (std::string(ButtonTesting::ButtonChrome) + UiTesting::DropDownArrowChrome).c_str());
        // Lists opened by the buttons are built from layout templates, which the root gets through
        // this loader.
        root.SetLoader(&registry);
        const std::vector<std::string> files = {"interaction.ftl"};
        Localization::Shared().Initialize("en", files, texts);
        ResetSettingsForTesting();
        // The settings file lies in the temporary directory and is not created here, so a file
        // found there later means that something saved.
        InitializeSettings(LaunchArguments(std::vector<std::string>{"SettingsFile=" + settingsFile.string()}));

        SettingsPlatform::Hooks hooks;
        // The hooks note their call in order instead of touching the real pointer. They capture
        // the fixture, so they must be replaced before it is destroyed.
        hooks.ConfinePointer = [this] { pointerCalls.emplace_back("confine"); };
        hooks.FreePointer = [this] { pointerCalls.emplace_back("free"); };
        SettingsPlatform::Replace(std::move(hooks));
        page->Bounds = {0, 0, 400, 300};
        panel->AddChild(page);
        Child<ScrollAreaControl>(*page, P::ScrollAreaId);
        size = Make<ChoiceButtonControl>({0, 0, 100, 20}, page.get());
        size->Id = std::string(P::SizeButtonId);
        onOff = Make<ChoiceButtonControl>({0, 30, 100, 20}, page.get());
        onOff->Id = std::string(P::OnOffButtonId);
        mode = Make<ChoiceButtonControl>({0, 60, 100, 20}, page.get());
        mode->Id = std::string(P::ModeButtonId);
        flags = Make<ChoiceButtonControl>({0, 90, 100, 20}, page.get());
        flags->Id = std::string(P::FlagsButtonId);
        // Filled in the order of P::Toggles, and the sliders likewise in the order of P::Sliders.
        // Tests pick entries by position, so reordering either table changes which control they
        // touch.
        for (const auto& [id, field] : P::Toggles) toggles.push_back(Child<ToggleBoxControl>(*page, id));
        for (const auto& [id, field] : P::Sliders) {
            auto slider = Child<SliderControl>(*page, id);
            // Wide enough for the slider values used below, the largest of which is 99.
            slider->Maximum = 100.0f;
            sliders.push_back(slider);
        }
        // Both description groups get children with the same ids, so a hint has to be looked up
        // inside its own group and not from the page.
        for (auto* group : {&on, &off}) {
            *group = Child(*page, group == &on ? P::OnDescriptionId : P::OffDescriptionId);
            for (std::string_view id : {P::FirstHintId, P::SecondHintId, P::NoModifierHintId, P::FlagHintId})
                Child(**group, id);
            auto label = Child<TextLabelControl>(**group, P::ModifierHintId);
            // The raw text with its placeholder. Once the page is registered, this label's source
            // yields the modifier's display name in place of {modifier}.
            label->TextSource = []() -> std::optional<std::string> { return "hold {modifier} to zoom"; };
        }
    }
    void TearDown() override {
        // The recording hooks hold a pointer to this fixture and would dangle if they stayed
        // installed.
        SettingsPlatform::Replace(SettingsPlatform::Hooks::Defaults());
        ResetSettingsForTesting();
        // The root was given the address of a fixture member, so it must let go of it before that
        // member is destroyed.
        root.SetLoader(nullptr);
        ButtonTest::TearDown();
    }

    // The page under a settings window that keeps what the page registers.
    std::unique_ptr<P> Register() {
        // The callback runs during construction, so the page is already bound when Register
        // returns. An error thrown by init therefore comes out of Register itself.
        auto logic = std::make_unique<P>(
            [this](const std::string& key, const std::string& label, auto init, auto reset) {
                registered.push_back(key + "/" + label);
                // Init binds the controls and returns the restart check. The reset step returns an
                // action, which is kept here and run when a test calls it.
                restartCheck = init(*page);
                resetAction = reset(*page);
            },
            "INPUT_PANEL", "settings-input");
        return logic;
    }
    // Reports the hint's own visibility within the given group. The lookup result is dereferenced
    // unchecked, so the id must exist there.
    bool Shown(WidgetNode& group, std::string_view id) { return group.GetById(id)->IsVisible(); }
    // Collects the row captions in list order. Children without a LABEL are skipped, so the result
    // can be shorter than the child list, but a label that has no text would break the
    // dereference.
    static std::vector<std::string> Captions(const WidgetNode& list) {
        std::vector<std::string> captions;
        for (const auto& child : list.Children())
            if (auto* label = child->GetById<TextLabelControl>("LABEL")) captions.push_back(*label->TextSource());
        return captions;
    }
    // Asks each row whether it is selected, in list order. Unlike Captions it skips nothing: a
    // child that is not a ListRowControl would give a null pointer here.
    static std::vector<bool> Selected(const WidgetNode& list) {
        std::vector<bool> selected;
        for (const auto& child : list.Children())
            selected.push_back(std::dynamic_pointer_cast<ListRowControl>(child)->SelectedCheck());
        return selected;
    }
    // An index past the end throws from at, while a child of another type is not caught.
    static ListRowControl& Row(const WidgetNode& list, std::size_t i) {
        return *std::dynamic_pointer_cast<ListRowControl>(list.Children().at(i));
    }

    Veltor::Testing::TempDirectory temp;
    // Must stay below temp, because members are initialised in declaration order and this one
    // reads temp.
    std::filesystem::path settingsFile = temp / "settings.yaml";
    // The text "Standard" is deliberately not among these captions: the mode button takes its
    // label from ModeName, while the rows take theirs from here.
    Veltor::Testing::MemoryFileSystem texts{
        {"interaction.ftl", "settings-command-style-on = Classic\nsettings-command-style-off = Modern\n"
                            "settings-mouse-scroll-disabled = Off\nsettings-mouse-scroll-drag = Drag\n"
                            "settings-mouse-scroll-inverted = Inverted drag\n"
                            "settings-mouse-scroll-joystick = Joystick\n"
                            "settings-button-strip-size-small = Small\n"
                            "settings-button-strip-size-medium = Medium\n"
                            "settings-button-strip-size-large = Large\n"}};
    Veltor::Testing::TestLayoutContent layouts{{{"ui/lists.yaml", UiTesting::DropDownTemplates}},
                                               &UiTesting::RegisterDropDownTypes};
    // Built from layouts, so it has to be declared after it.
    LayoutRegistry registry{layouts};
    std::shared_ptr<ContainerWidget> page = std::make_shared<ContainerWidget>();
    std::shared_ptr<ChoiceButtonControl> size, onOff, mode, flags;
    std::vector<std::shared_ptr<ToggleBoxControl>> toggles;
    std::vector<std::shared_ptr<SliderControl>> sliders;
    std::shared_ptr<ContainerWidget> on, off;
    std::vector<std::string> registered;
    std::function<bool()> restartCheck;
    std::function<void()> resetAction;
    std::vector<std::string> pointerCalls;
};

TEST_F(InteractionPanelTest, ThePageRegistersOnceAndNeverNeedsARestart) {
    auto logic = Register();
    EXPECT_EQ(registered, std::vector<std::string>{"INPUT_PANEL/settings-input"});
    ASSERT_TRUE(restartCheck);
    EXPECT_FALSE(restartCheck());
    // Compares addresses, so both calls must return a reference to the same object and not merely
    // equal functions.
    EXPECT_EQ(&P::NoRestart(), &P::NoRestart()) << "one shared function";
    EXPECT_EQ(sliders[0]->Value, CurrentSettings().Game.ZoomSpeed) << "sliders start at their fields";
}

TEST_F(InteractionPanelTest, AnUnlistedSizeShowsAndSelectsAsTheMiddleOne) {
    GameSettings& game = CurrentSettings().Game;
    // 100 matches none of the rows, so the button label and the list's selection must each fall
    // back to Medium.
    game.StripSizeChoice = 100;
    auto logic = Register();
    EXPECT_EQ(size->LabelTextSource(), "Medium");
    P::ShowSizeChoices(*size);
    const std::shared_ptr<WidgetNode> list = size->AttachedPanel();
    // The list is dereferenced from here on, so the test has to stop if none was attached.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Captions(*list), (std::vector<std::string>{"Small", "Medium", "Large"}));
    EXPECT_EQ(Selected(*list), (std::vector<bool>{false, true, false}));
    // Activating the first row stores 112. The button's label source reads the field when called,
    // so it turns to Small without another registration.
    Row(*list, 0).Activated();
    EXPECT_EQ(game.StripSizeChoice, 112);
    EXPECT_EQ(size->LabelTextSource(), "Small");
    // 150 is replaced by the middle size. The setter returns the value it stored, 128, and not the
    // one it was given.
    EXPECT_EQ(P::SetSizeChoice(150), 128);
    EXPECT_EQ(game.StripSizeChoice, 128);
    EXPECT_FALSE(std::filesystem::exists(settingsFile)) << "lists save nothing";
}

TEST_F(InteractionPanelTest, TheModeButtonShowsTheNameAndItsListTheCaptions) {
    GameSettings& game = CurrentSettings().Game;
    auto logic = Register();
    // Set after registration, which shows that the label is worked out at each call and not fixed
    // when the page was bound.
    game.MouseScroll = 3;
    EXPECT_EQ(mode->LabelTextSource(), "Joystick");
    // The modes run from 0 to 3, so 4 is just past the end and yields an empty name instead of an
    // error.
    EXPECT_EQ(P::ModeName(4), "");
    P::ShowModeChoices(*mode, game);
    const std::shared_ptr<WidgetNode> list = mode->AttachedPanel();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Captions(*list), (std::vector<std::string>{"Off", "Drag", "Inverted drag", "Joystick"}));
    EXPECT_EQ(Selected(*list), (std::vector<bool>{false, false, false, true}));
    // Row 1 is captioned "Drag" and stores 1, yet the button then reads "Standard", because names
    // and captions come from different places.
    Row(*list, 1).Activated();
    EXPECT_EQ(game.MouseScroll, 1);
    EXPECT_EQ(mode->LabelTextSource(), "Standard");

    game.LeftButtonCommands = true;
    EXPECT_EQ(onOff->LabelTextSource(), "Classic");
    game.LeftButtonCommands = false;
    EXPECT_EQ(onOff->LabelTextSource(), "Modern");
    game.ZoomModifier = static_cast<int32_t>(ModifierKeys::Ctrl);
    // The expected text is computed with the same helper the display uses, so the check does not
    // depend on how the key is spelled.
    EXPECT_EQ(flags->LabelTextSource(), ModifierDisplayName(ModifierKeys::Ctrl));
    P::ShowFlagsChoices(*flags, game);
    ASSERT_NE(flags->AttachedPanel(), nullptr);
    // Checks the number of modifier rows and leaves their wording open.
    EXPECT_EQ(Captions(*flags->AttachedPanel()).size(), 5u);
}

TEST_F(InteractionPanelTest, HintGroupsFollowTheChoicesAndTheModifier) {
    GameSettings& game = CurrentSettings().Game;
    auto logic = Register();
    // All four fields change after registration, so the visibility checks below must read the
    // settings live.
    game.LeftButtonCommands = true;
    game.SwapMouseButtons = false;
    game.ZoomModifier = 0;
    game.EdgeScroll = false;
    EXPECT_TRUE(on->IsVisible());
    EXPECT_FALSE(off->IsVisible());
    // The off group is hidden at this point, yet its hints still answer for themselves: IsVisible
    // on a child does not take the parent into account.
    for (auto* group : {on.get(), off.get()}) {
        EXPECT_TRUE(Shown(*group, P::FirstHintId));
        EXPECT_FALSE(Shown(*group, P::SecondHintId));
        EXPECT_TRUE(Shown(*group, P::NoModifierHintId)) << "no modifier: the third child";
        EXPECT_FALSE(Shown(*group, P::ModifierHintId));
        EXPECT_FALSE(Shown(*group, P::FlagHintId));
    }
    // Each of these fields drives its own hints: the swap trades the first hint for the second, a
    // non-zero modifier trades the no-modifier hint for the modifier one, and edge scrolling shows
    // the flag hint.
    game.SwapMouseButtons = true;
    game.ZoomModifier = static_cast<int32_t>(ModifierKeys::Alt);
    game.EdgeScroll = true;
    EXPECT_FALSE(Shown(*on, P::FirstHintId));
    EXPECT_TRUE(Shown(*on, P::SecondHintId));
    EXPECT_FALSE(Shown(*off, P::NoModifierHintId));
    EXPECT_TRUE(Shown(*off, P::FlagHintId));
    auto* label = off->GetById<TextLabelControl>(P::ModifierHintId);
    EXPECT_TRUE(label->IsVisible());
    EXPECT_EQ(label->TextSource(), "hold " + ModifierDisplayName(ModifierKeys::Alt) + " to zoom");
    // This one field decides which group is shown, and exactly one of the two is visible at a
    // time.
    game.LeftButtonCommands = false;
    EXPECT_FALSE(on->IsVisible());
    EXPECT_TRUE(off->IsVisible());
}

TEST_F(InteractionPanelTest, ThePointerConfinementReachesThePlatformAtOnceAndTheResetRestoresThePage) {
    GameSettings& game = CurrentSettings().Game;
    auto logic = Register();
    // Relies on the pointer lock being the last entry of P::Toggles.
    ToggleBoxControl& confine = *toggles.back();
    confine.Activated();
    EXPECT_TRUE(game.LockMouseWindow);
    confine.Activated();
    EXPECT_FALSE(game.LockMouseWindow);
    // Each click reaches the platform once, in click order, without waiting for a save or a
    // restart.
    EXPECT_EQ(pointerCalls, (std::vector<std::string>{"confine", "free"}));

    // Written straight to the field, so neither the toggle nor a hook takes part. The fields below
    // are likewise moved away from the values the reset should bring back.
    game.LockMouseWindow = true;
    game.LeftButtonCommands = true;
    game.SwapMouseButtons = true;
    game.MouseScroll = 3;
    game.EdgeScroll = false;
    game.ViewportEdgeScrollStep = 1.0f;
    game.UIScrollSpeed = 2.0f;
    game.ZoomSpeed = 3.0f;
    game.ZoomModifier = 4;
    game.StripSizeChoice = 144;
    game.Language = "de";
    // The sliders hold their own copy of the value, so the reset has to write them as well as the
    // fields. With 99 in each, a slider that was left out would show.
    for (auto& slider : sliders) slider->Value = 99.0f;
    ASSERT_TRUE(resetAction);
    resetAction();
    const GameSettings defaults;
    EXPECT_EQ(game.LockMouseWindow, defaults.LockMouseWindow);
    EXPECT_EQ(game.LeftButtonCommands, defaults.LeftButtonCommands);
    EXPECT_EQ(game.SwapMouseButtons, defaults.SwapMouseButtons);
    EXPECT_EQ(game.MouseScroll, defaults.MouseScroll);
    EXPECT_EQ(game.EdgeScroll, defaults.EdgeScroll);
    // Given as plain numbers and not read from defaults, so these checks do not shift along with
    // the GameSettings defaults.
    EXPECT_EQ(game.ViewportEdgeScrollStep, 30.0f);
    EXPECT_EQ(game.UIScrollSpeed, 50.0f);
    EXPECT_EQ(game.ZoomSpeed, 0.04f);
    EXPECT_EQ(game.ZoomModifier, 0);
    EXPECT_EQ(game.StripSizeChoice, 128);
    EXPECT_EQ(game.Language, "de") << "not this page's";
    // The slider order is zoom speed, viewport edge scroll step, then UI scroll speed. Each must
    // end on the same number as its field above.
    EXPECT_EQ(sliders[0]->Value, 0.04f);
    EXPECT_EQ(sliders[1]->Value, 30.0f);
    EXPECT_EQ(sliders[2]->Value, 50.0f);
    EXPECT_EQ(pointerCalls.back(), "free");
    EXPECT_FALSE(std::filesystem::exists(settingsFile)) << "the window saves";
}

TEST_F(InteractionPanelTest, AMissingControlIsANullReferenceAndTheSizeButtonIsOptional) {
    page->RemoveChild(size.get());
    EXPECT_NO_THROW(Register());
    // The size button is still gone here, and the registration above succeeded without it, so the
    // error can only come from the missing mode button.
    page->RemoveChild(mode.get());
    EXPECT_THROW(Register(), NullReferenceError);
}

} // namespace InteractionSettingsPanelTests
} // namespace Veltor::Common
