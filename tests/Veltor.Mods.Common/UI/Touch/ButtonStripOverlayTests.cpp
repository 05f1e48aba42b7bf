/*
 * Checks a strip of three touch buttons in a hand-built widget tree: when it shows, how it styles
 * and places itself and the view beside it, and what its second button does. A scene sets the
 * shared settings, the compact-layout flag and the shared root, then builds the widgets; the
 * overlay made from it lays everything out on construction and again on Tick when an input
 * changed. That state is shared by the process, so the scene's destructor puts it back. The last
 * test draws the tree and compares the recorded sprites with the laid-out bounds.
 */
#include "Veltor.Mods.Common/UI/Touch/ButtonStripOverlay.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/UI/Tooltips/MultiLineTooltipLogic.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/ResponsiveLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/StyledNameKeys.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "Veltor.Mods.Common/World/PointerWorld.h"
#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"
#include "Veltor.Mods.Common/UI/Layout/LayoutTestWidgets.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ButtonStripOverlayTests {

using LayoutTesting::Child;

// The view beside the strip: remembers the styles it was given.
class StyledView final : public ContainerWidget, public StyleTarget {
public:
    // Repeats are recorded too, so the length of the list shows whether a style was applied again.
    void ApplyStyleName(std::string_view style) override { styles.emplace_back(style); }
    std::vector<std::string> styles;
};

void SetStripSize(int32_t choice) { CurrentSettings().Game.StripSizeChoice = choice; }

// The strip's widgets under the root of a 1024 x 768 window, one pixel per
// point.
struct StripScene {
    // Settings must exist before the strip size is written to them, and the size and the layout
    // flag must be set before Make, since the overlay already uses them while being constructed.
    explicit StripScene(bool compact) {
        ResetSettingsForTesting();
        InitializeSettings(LaunchArguments());
        ResponsiveLayoutSwitch::Use(compact);
        SetStripSize(128);
        WidgetRoot::Instance().Root().Bounds = IntRect(0, 0, 1024, 768);
        WidgetRoot::Instance().Root().AddChild(panel);
        view->Id = std::string(ButtonStripOverlay::NeighbourId);
        panel->AddChild(view);
        // The order of ButtonIds fixes the index used by buttons and Image.
        for (std::string_view id : ButtonStripOverlay::ButtonIds) {
            auto button = Child<ClickableControl>(*strip, id);
            Child<PictureControl>(*button, ViewportOverlayPictureId);
            Child<TextLabelControl>(*button, MultiLineTooltipLogic::LabelId);
            buttons.push_back(button);
        }
    }
    // The root, the layout flag, the style and the settings outlive the scene, so they are undone
    // here; otherwise the next test would start with this one's widgets and choices.
    ~StripScene() {
        WidgetRoot::Instance().Root().RemoveChild(panel.get());
        if (watched) WidgetRoot::Instance().Root().RemoveChild(watched.get());
        ResponsiveLayoutSwitch::Use(false);
        StyledNameKeys::ResetStyle();
        ResetSettingsForTesting();
    }
    std::unique_ptr<ButtonStripOverlay> Make() {
        // The overlay is given references into the scene, so the tests declare it after the scene
        // and it is destroyed first.
        return std::make_unique<ButtonStripOverlay>(*strip, w.World(), *w.renderer);
    }
    PictureControl& Image(int i) { return *buttons[i]->GetById<PictureControl>(ViewportOverlayPictureId); }

    ::Veltor::Testing::PointerWorld w;
    std::shared_ptr<ContainerWidget> panel = std::make_shared<ContainerWidget>();
    std::shared_ptr<StyledView> view = std::make_shared<StyledView>();
    std::shared_ptr<ContainerWidget> strip = Child<ContainerWidget>(*panel, "STRIP");
    std::vector<std::shared_ptr<ClickableControl>> buttons;
    std::shared_ptr<ContainerWidget> watched;
};

TEST(ButtonStripOverlay, HiddenAndUnstyledWhileTheCompactLayoutIsOff) {
    StripScene s(false);
    // A style other than the default is chosen first, so that the reset to the default can be
    // seen.
    StyledNameKeys::SetStyle(StyledNameKeys::NorthStyle);
    auto overlay = s.Make();
    EXPECT_FALSE(s.strip->IsVisible());
    EXPECT_EQ(StyledNameKeys::CurrentStyle(), StyledNameKeys::DefaultStyle) << "the shared style is reset";
    overlay->Tick();
    EXPECT_FALSE(overlay->LaidOut());
    EXPECT_TRUE(s.view->styles.empty());
}

TEST(ButtonStripOverlay, StylesAndLaysOutTheStripBesideTheView) {
    StripScene s(true);
    auto overlay = s.Make();
    EXPECT_TRUE(s.strip->IsVisible());
    // The strip's visibility follows this switch at once, without a Tick. It belongs to the class
    // and not to one overlay, and is turned on again before the layout is checked.
    ButtonStripOverlay::SetOverlayModeActive(false);
    EXPECT_FALSE(s.strip->IsVisible());
    ButtonStripOverlay::SetOverlayModeActive(true);

    EXPECT_EQ(s.view->styles, std::vector<std::string>{std::string(StyledNameKeys::DefaultStyle)});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.Image(i).ImageName, StyledNameKeys::Compose(StyledNameKeys::DefaultStyle));
        EXPECT_TRUE(s.buttons[i]->PanelBaseName.empty());
    }
    overlay->Tick();
    EXPECT_EQ(s.view->styles.size(), 1u) << "the same style again changes nothing";

    // The view takes the cluster's main place, the buttons its satellites.
    EXPECT_EQ(s.view->Bounds, IntRect(12, 628, 128, 128));
    EXPECT_EQ(s.strip->Bounds, IntRect::FromEdges(48, 552, 216, 720));
    // Button bounds are relative to the strip: the third stands at (160, 664) in the window, and
    // less the strip's corner (48, 552) that gives (112, 112).
    EXPECT_EQ(s.buttons[0]->Bounds, IntRect(0, 0, 56, 56));
    EXPECT_EQ(s.buttons[2]->Bounds, IntRect(112, 112, 56, 56));
    EXPECT_EQ(s.Image(1).Bounds, IntRect(0, 0, 56, 56));
}

TEST(ButtonStripOverlay, LaysOutAgainOnlyWhenAnInputChanged) {
    StripScene s(true);
    SetStripSize(100);
    auto overlay = s.Make();
    EXPECT_EQ(overlay->LaidOutChoice(), 128);
    EXPECT_EQ(overlay->LayoutCount(), 1);
    // Changes are judged by the size in effect, not the raw setting, so moving between 100 and 128
    // causes no layout; 144 is a size of its own and does.
    for (int32_t choice : {100, 128, 100}) {
        SetStripSize(choice);
        overlay->Tick();
    }
    EXPECT_EQ(overlay->LayoutCount(), 1) << "100 counts as 128";
    SetStripSize(144);
    overlay->Tick();
    EXPECT_EQ(overlay->LayoutCount(), 2);

    s.watched = std::make_shared<ContainerWidget>();
    s.watched->Id = std::string(ButtonStripOverlay::WatchedWidgetId);
    // The view's bottom edge is at 768 - 12 = 756, inside the band from 700 to 768, so it has to
    // move up once this widget shows.
    s.watched->Bounds = IntRect(0, 700, 1024, 68);
    bool shown = true;
    // Reads shown afresh on each call, so flipping the variable hides the widget without touching
    // it.
    s.watched->IsVisible = [&shown] { return shown; };
    WidgetRoot::Instance().Root().AddChild(s.watched);
    EXPECT_EQ(ButtonStripOverlay::WatchedWidgetBounds(), IntRect(0, 700, 1024, 68));
    overlay->Tick();
    EXPECT_EQ(overlay->LayoutCount(), 3) << "showing the watched widget";
    EXPECT_LT(s.view->Bounds.Bottom(), 700) << "lifted clear of it";
    overlay->Tick();
    EXPECT_EQ(overlay->LayoutCount(), 3);
    shown = false;
    EXPECT_EQ(ButtonStripOverlay::WatchedWidgetBounds(), IntRect::Empty);
    overlay->Tick();
    EXPECT_EQ(overlay->LayoutCount(), 4) << "hiding it";
}

TEST(ButtonStripOverlay, TheSecondButtonSelectsMoreOfTheSelectedKinds) {
    StripScene s(true);
    auto overlay = s.Make();
    ClickableControl& second = *s.buttons[1];
    EXPECT_TRUE(second.IsDisabled()) << "nothing selected";
    // Two units of one kind and a third of the default kind: activating the button with one tank
    // selected must add the other tank and leave the third unit alone.
    SimEntity* tank = s.w.Unit(s.w.red, {100, 100}, "tank");
    SimEntity* other = s.w.Unit(s.w.red, {300, 100}, "tank");
    s.w.Unit(s.w.red, {500, 100});
    s.w.Select({tank});
    EXPECT_FALSE(second.IsDisabled());
    second.Activated();
    EXPECT_EQ(s.w.Selection().Selected(), (std::vector<SimEntity*>{tank, other}));
    // The selection is still there, so only the end of the game can be what disables the button.
    s.w.World().EndGame();
    EXPECT_TRUE(second.IsDisabled()) << "the game has ended";
}

TEST(ButtonStripOverlay, StyleHelpersRefuseBadArguments) {
    StripScene s(false);
    auto overlay = s.Make();
    const auto none = [](int32_t) {};
    const auto key = [](int32_t, const std::string&) {};
    EXPECT_THROW(ButtonStripOverlay::ApplyStyleToSlots("x", -1, s.view.get(), none, key, none),
                 ArgumentOutOfRangeError);
    EXPECT_THROW(ButtonStripOverlay::ApplyStyleToSlots("x", 1, nullptr, none, key, none), ArgumentNullError);
    EXPECT_THROW(ButtonStripOverlay::ApplyStyleToSlots("x", 1, s.view.get(), {}, key, none), ArgumentNullError);
    EXPECT_THROW(ButtonStripOverlay::SelectStyleFor(true, nullptr, 1, nullptr), ArgumentNullError);
    // Slots run from 0 to 2, so 3 and -1 are the nearest indexes outside at either end.
    EXPECT_THROW(overlay->ResetSlot(3), IndexOutOfRangeError);
    EXPECT_THROW(overlay->SetSlotImageKey(-1, "k"), IndexOutOfRangeError);
    // Each slot is reset, keyed and bound in turn.
    std::vector<std::string> calls;
    // The order is slot by slot, not all resets first and then all keys.
    ButtonStripOverlay::ApplyStyleToSlots(
        "north", 2, s.view.get(), [&](int32_t i) { calls.push_back("reset" + std::to_string(i)); },
        [&](int32_t i, const std::string& k) { calls.push_back("key" + std::to_string(i) + k); },
        [&](int32_t i) { calls.push_back("bind" + std::to_string(i)); });
    const std::string k = StyledNameKeys::Compose("north");
    EXPECT_EQ(calls, (std::vector<std::string>{"reset0", "key0" + k, "bind0", "reset1", "key1" + k, "bind1"}));
    EXPECT_EQ(s.view->styles.back(), "north");
}

// The strip drawn through the widget tree: each button's picture shows the
// style's image where the layout put the button.
class ButtonStripDrawTest : public ButtonTesting::ButtonTest {};

TEST_F(ButtonStripDrawTest, TheThreeButtonsDrawTheirStyledImagesWhereTheyWereLaidOut) {
    const std::string key = StyledNameKeys::Compose(StyledNameKeys::DefaultStyle);
    // The two regions are the same size but start at X 4 and X 8, so the source position alone
    // tells a normal picture from a disabled one.
    UiTesting::LoadTestChrome(content, fmt::format("strip:\n    Image: ui.png\n    Regions:\n        {0}: 4, 8, 56, "
                                                   "56\n        {0}-disabled: 8, 4, 56, 56\n",
                                                   key)
                                           .c_str());
    StripScene s(true);
    fonts.Add("Bold");
    for (int i = 0; i < 3; ++i) s.Image(i).ImageCollection = "strip";
    auto overlay = s.Make();
    ASSERT_TRUE(overlay->LaidOut());
    target.sprites.clear();
    root.DrawPassAAll();

    std::vector<UiTesting::SpriteDraw> drawn;
    // Both strip regions are 56 wide; the filter keeps them and drops sprites of other widths.
    for (const UiTesting::SpriteDraw& d : target.sprites)
        if (d.Source.Width == 56) drawn.push_back(d);
    ASSERT_EQ(drawn.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const UiRect at = s.Image(i).RenderBounds();
        EXPECT_EQ(at.Width, 56) << i;
        EXPECT_EQ(drawn[i].Position.X, static_cast<float>(at.X)) << i;
        EXPECT_EQ(drawn[i].Position.Y, static_cast<float>(at.Y)) << i;
        EXPECT_EQ(drawn[i].Source.X, i == 1 ? 8 : 4) << "the second button is disabled without a selection";
    }
    EXPECT_LT(drawn[0].Position.X, drawn[2].Position.X);
}

} // namespace ButtonStripOverlayTests
} // namespace Veltor::Common
