/*
 * Feeds keys and pointer events to a viewport control, moves a fake clock and checks where the
 * view, the cursor and the hover state end up. Held keys and the pointer at an edge merely set
 * directions, and Tick moves the view by them for the time that has passed; drags, jumps,
 * bookmarks and the wheel move it at once. Tick also works out what lies under the pointer. The
 * settings are given to a control when it is made, so tests that change them call Make again. The
 * widget root and the record of which control scrolls are shared by all controls and are reset
 * around the tests.
 */
#include "Veltor.Mods.Common/UI/WorldView/WorldViewportControl.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/EntityTooltip.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/WorldTooltipProvider.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include "Veltor.Game/Presentation/PresentationFixture.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include "Veltor.Mods.Common/UI/FakeKeyBindings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace WorldViewportControlTests {

using Control = WorldViewportControl;

using FakeBindings = UiTesting::FakeKeyBindings;

TEST(WorldViewportControl, StepsGoByTimeAndDiagonalsAreNoFaster) {
    struct Case {
        // A set of direction bits, so two keys held together are one value with two bits.
        int32_t Directions;
        int64_t Elapsed;
        // In pixels, with Y growing downwards, so scrolling up is negative.
        float X, Y;
    } cases[] = {
        {Control::UpDirection, 25, 0, -30},
        {Control::RightDirection, 10, 12, 0},
        // A late tick moves for the time it was late, and a stall no
        // further than 100 ms would.
        {Control::DownDirection, 40, 0, 48},
        {Control::DownDirection, 100, 0, 120},
        {Control::DownDirection, 2000, 0, 120},
        {Control::UpDirection | Control::RightDirection, 25, 30 / std::sqrt(2.0f), -30 / std::sqrt(2.0f)},
        {Control::LeftDirection | Control::RightDirection, 25, 0, 0},
        {0, 25, 0, 0},
    };
    for (const Case& c : cases) {
        // The speed is the pixels moved in 25 ms: at 30, a step of 10 ms gives 30 * 10 / 25 = 12
        // and one of 40 ms gives 48. Two directions at a right angle share the length, about 21.2
        // each way, and opposite ones cancel out.
        Float2Vector step = Control::ScrollStep(c.Directions, c.Elapsed, 30.0f);
        EXPECT_NEAR(step.X, c.X, 1e-4) << c.Directions << " after " << c.Elapsed;
        EXPECT_NEAR(step.Y, c.Y, 1e-4) << c.Directions << " after " << c.Elapsed;
    }
    const Int2Pair screen{100, 80};
    // With a margin of 5 the zones on a 100 by 80 screen are X 0 to 4 and 95 upwards, Y 0 to 4 and
    // 75 upwards. The last pair of checks below sits on both sides of the far limits.
    EXPECT_EQ(Control::EdgeDirectionsAt({0, 0}, screen, 5), Control::UpDirection | Control::LeftDirection);
    EXPECT_EQ(Control::EdgeDirectionsAt({50, 40}, screen, 5), 0);
    EXPECT_EQ(Control::EdgeDirectionsAt({95, 75}, screen, 5), Control::DownDirection | Control::RightDirection);
    EXPECT_EQ(Control::EdgeDirectionsAt({94, 74}, screen, 5), 0);

    // Corners come before sides.
    const std::pair<int32_t, std::string_view> cursors[] = {
        {3, "scroll-tl"}, {9, "scroll-tr"}, {6, "scroll-bl"}, {12, "scroll-br"}, {1, "scroll-t"},
        {4, "scroll-b"},  {2, "scroll-l"},  {8, "scroll-r"},  {15, "scroll-tl"}, {7, "scroll-tl"},
    };
    // The table shows the bits: 1 is up, 2 left, 4 down and 8 right. With more than two set, as in
    // 7 and 15, the top left corner wins because it is tried first.
    for (const auto& [directions, name] : cursors) EXPECT_EQ(Control::ScrollCursorName(directions), name) << directions;
    // No direction means no scroll cursor at all, which leaves the choice to others.
    EXPECT_EQ(Control::ScrollCursorName(0), std::nullopt);
    EXPECT_EQ(Control::JoystickCursorName(12), "joystick-br");
}

// A control over a 40 x 40 map (or one of the size given) of 60 x 30 tiles
// seen at zoom 1 in a 1024 x 768 window, on a clock the test moves.
struct ControlledView {
    // Shared state left by an earlier test is cleared before the control is made, and the settings
    // are filled in first because Make hands them over. The zoom is set to 1 so that a screen
    // pixel and a world pixel are the same size.
    explicit ControlledView(int32_t cells = 40) : fixture(WorldKind::Match, cells, cells) {
        settings.EdgeMargin = 5;
        settings.ScrollSpeed = 30.0f;
        settings.ZoomSpeed = 0.5f;
        WidgetRoot::Instance().Reset();
        Control::ResetActiveControlsForTests();
        bindings = std::make_shared<FakeBindings>();
        control = Make();
        view().SetZoom(1.0f);
    }
    // Runs before the members are destroyed, so the widget root lets go of its widgets while the
    // renderer and the clock they ask for are still there.
    ~ControlledView() {
        WidgetRoot::Instance().Reset();
        Control::ResetActiveControlsForTests();
    }
    // Renderer and clock are passed as functions that read this object whenever they are called,
    // so moving now is enough to make time pass. The control must not outlive this object.
    std::shared_ptr<Control> Make() {
        return std::make_shared<Control>([this] { return fixture.renderer.get(); }, settings, [this] { return now; },
                                         bindings);
    }
    Viewport& view() { return fixture.renderer->Viewport(); }
    // A plain key without modifiers, for tests that need the press and the release apart.
    static KeyboardInput Key(Keycode key, KeyInputKind kind) {
        KeyboardInput input;
        input.KeyCode = key;
        input.Kind = kind;
        return input;
    }
    // The press of a whole chord with its modifiers, for keys that act once and whose release does
    // not matter.
    static KeyboardInput Key(KeyChord chord) {
        KeyboardInput input = Key(chord.Key(), KeyInputKind::Down);
        input.Modifiers = chord.Modifiers();
        return input;
    }
    // For gestures: says which button the event is about, which Pointer leaves unset.
    static PointerInput Button(PointerEventKind kind, Int2Pair at, PointerButtons buttons) {
        PointerInput input = Pointer(kind, at);
        input.Buttons = buttons;
        return input;
    }
    // For moves and the wheel; no button is named. The wheel goes into the vertical part of the
    // offset.
    static PointerInput Pointer(PointerEventKind kind, Int2Pair at, int32_t wheel = 0,
                                ModifierKeys modifiers = ModifierKeys::None) {
        PointerInput input;
        input.Kind = kind;
        input.Position = at;
        input.Offset = {0, wheel};
        input.Modifiers = modifiers;
        return input;
    }

    // Declared first so that it goes last: the control reaches the renderer inside it.
    Veltor::Testing::PresentationFixture fixture;
    Control::Settings settings;
    std::shared_ptr<FakeBindings> bindings;
    // In milliseconds. Time stands still until a test adds to it, so two ticks in a row have no
    // time between them.
    int64_t now = 1000;
    std::shared_ptr<Control> control;
};

// Follows one view through a key press, its release, and the pointer entering and leaving the top
// margin, with the clock moved by hand.
TEST(WorldViewportControl, ArrowKeysAndThePointerAtTheEdgeScrollTheView) {
    ControlledView v;
    const Int2Pair start = v.view().Centre();
    EXPECT_TRUE(v.control->HandleKey(ControlledView::Key(Keycode::Right, KeyInputKind::Down)));
    // The first tick of a scroll has no earlier one to measure from and counts as 25 ms, which is
    // 30 pixels at this speed.
    v.control->Tick();
    EXPECT_EQ(v.view().Centre(), start + Int2Pair(30, 0));
    // 10 ms later the step is 12 pixels, which makes 42 together.
    v.now += 10;
    v.control->Tick();
    EXPECT_EQ(v.view().Centre(), start + Int2Pair(42, 0));
    // The release is used as well as the press; if it were passed on, the direction would stay
    // set.
    EXPECT_TRUE(v.control->HandleKey(ControlledView::Key(Keycode::Right, KeyInputKind::Up)));
    v.now += 40;
    v.control->Tick();
    EXPECT_EQ(v.view().Centre(), start + Int2Pair(42, 0)) << "a released key scrolls no more";

    // The pointer in the top margin scrolls up until it leaves it.
    EXPECT_FALSE(v.control->HandleMouse(ControlledView::Pointer(PointerEventKind::Move, {500, 2})));
    v.now += 40;
    v.control->Tick();
    EXPECT_EQ(v.control->EdgeDirections(), Control::UpDirection);
    // 40 ms have gone by, but a scroll that has just begun counts 25 ms, so the view moves 30 and
    // not 48.
    EXPECT_EQ(v.view().Centre(), start + Int2Pair(42, -30));
    // Edge directions follow the pointer's latest position, so moving inwards is enough to stop.
    v.control->HandleMouse(ControlledView::Pointer(PointerEventKind::Move, {500, 300}));
    v.now += 40;
    v.control->Tick();
    EXPECT_EQ(v.view().Centre(), start + Int2Pair(42, -30));
    // A key that the control has no use for is left to others.
    EXPECT_FALSE(v.control->HandleKey(ControlledView::Key(Keycode::A, KeyInputKind::Down)));
}

// Edge scrolling for the same time moves the view as far at any tick rate,
// at any zoom: what a step moves short of a whole pixel is not lost.
TEST(WorldViewportControl, EdgeScrollingGoesAsFarInTheSameTimeAtAnyTickRate) {
    // Speeds and zooms that give fractions of a pixel per tick, which is where a rounded step
    // would show.
    struct Case {
        float Zoom;
        float Speed;
    } cases[] = {{1.0f, 30.0f}, {2.0f, 30.0f}, {1.0f, 7.0f}, {1.5f, 13.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.Zoom << ", speed " << c.Speed);
        // The same 990 ms at about 60, 25 and 30 ticks a second, and with
        // uneven gaps between the ticks.
        const std::vector<std::vector<int64_t>> rates = {
            std::vector<int64_t>(62, 16),
            std::vector<int64_t>(25, 40),
            std::vector<int64_t>(30, 33),
            {7, 90, 3, 50, 100, 100, 100, 100, 100, 100, 100, 50, 16, 34, 40}};
        // How far the view went for each tick rate, to be compared among themselves and with the
        // computed distance.
        std::vector<Int2Pair> moved;
        for (const std::vector<int64_t>& gaps : rates) {
            // A large map: the longest way here is about 861 pixels on each axis, and reaching the
            // map's edge would cut it short.
            ControlledView v(200);
            v.settings.ScrollSpeed = c.Speed;
            v.control = v.Make();
            v.view().SetZoom(c.Zoom);
            const Int2Pair start = v.view().Centre();
            // The last pixel of the window, within the margin of both the right and the bottom
            // edge.
            v.control->HandleMouse(ControlledView::Pointer(PointerEventKind::Move, {1023, 767}));
            // Starts the scroll with its first step of 25 ms, before the time counted below
            // begins.
            v.control->Tick();
            int64_t total = 0;
            for (int64_t gap : gaps) {
                // Cuts the last gap so that each rate ends at 990 ms. Sixty-two ticks of 16 ms
                // would make 992, so the last one becomes 14; twenty-five of 40 ms end with 30.
                gap = std::min<int64_t>(gap, 990 - total);
                total += gap;
                v.now += gap;
                // At zoom 1 and speed 7 a tick of 16 ms moves about 3.17 pixels on each axis.
                // Dropping the fraction would lose some 10 pixels over 62 ticks, far beyond the
                // tolerance of one.
                v.control->Tick();
            }
            ASSERT_EQ(total, 990);
            moved.push_back(v.view().Centre() - start);
        }
        // The first step goes for 25 ms, the next ones for the 990 ms after
        // it: 1015 ms at the speed (pixels per 25 ms) over the zoom, along
        // the diagonal.
        const float expected = 1015.0f / 25.0f * c.Speed / c.Zoom / std::sqrt(2.0f);
        // Both comparisons are needed: the first finds a difference between the tick rates, the
        // second an error that they share.
        for (const Int2Pair& m : moved) {
            EXPECT_NEAR(m.X, moved.front().X, 1);
            EXPECT_NEAR(m.Y, moved.front().Y, 1);
            EXPECT_NEAR(static_cast<float>(m.X), expected, 1.0f);
            EXPECT_NEAR(static_cast<float>(m.Y), expected, 1.0f);
        }
    }
}

// The view stays on the map: scrolling stops at the edge, and a side bar
// named as covering the view lets it reach past the map by its width.
TEST(WorldViewportControl, TheViewStaysOnTheMapButForTheCoveredEdges) {
    ControlledView v;
    // The side bar and the control have to be in the widget tree, since the covering widgets are
    // given by their Id.
    auto root = std::make_shared<ContainerWidget>();
    root->Id = "ROOT";
    root->Bounds = {0, 0, 1024, 768};
    WidgetRoot::Instance().Root().AddChild(root);
    auto bar = std::make_shared<ContainerWidget>();
    bar->Id = "BAR";
    // The right 200 pixels of the window, over its whole height.
    bar->Bounds = {1024 - 200, 0, 200, 768};
    root->AddChild(bar);
    v.control->Bounds = {0, 0, 1024, 768};
    root->AddChild(v.control);

    // Far to the bottom right with the keys: the view ends at the map's
    // edges (the last column, right of the bounds, included).
    const IntRect bounds = v.view().MapBounds();
    // The bounds end at the left side of the last column, which is one tile of 60 pixels wide.
    const int32_t right = bounds.Right() + 60;
    v.control->HandleKey(ControlledView::Key(Keycode::Right, KeyInputKind::Down));
    v.control->HandleKey(ControlledView::Key(Keycode::Down, KeyInputKind::Down));
    // 100 ticks of 40 ms go about 3394 pixels on each axis, far more than this map leaves, so the
    // view is sure to have run against the corner.
    for (int32_t tick = 0; tick < 100; ++tick) {
        v.now += 40;
        v.control->Tick();
    }
    EXPECT_EQ(v.view().Rectangle().Right(), right);
    EXPECT_EQ(v.view().Rectangle().Bottom(), bounds.Bottom());
    // The flags tell at which edges of the map the view has stopped; the blocked cursors further
    // down go with them.
    EXPECT_EQ(v.view().EdgeFlags(), Viewport::RightEdge | Viewport::BottomEdge);
    EXPECT_EQ(v.control->Cursor(), std::nullopt) << "no edge scroll, no edge cursor";

    // Covered by the bar, the right edge may reach 200 pixels past the map.
    v.control->CoveredBy = {"BAR"};
    // The two keys are still held, so naming the bar is enough for the view to move on.
    for (int32_t tick = 0; tick < 100; ++tick) {
        v.now += 40;
        v.control->Tick();
    }
    // The third value is the right side. The bar touches the top and bottom of the window as well,
    // but it counts for the side it runs along.
    EXPECT_EQ(v.view().CoveredEdges(), (Viewport::Insets{0, 0, 200, 0}));
    EXPECT_EQ(v.view().Rectangle().Right(), right + 200);
    EXPECT_EQ(v.view().Rectangle().Bottom(), bounds.Bottom());
    // At zoom 2 (the highest) the bar covers 100 world pixels.
    v.view().AdjustZoom(10.0f);
    // A step of 10 goes far past the highest zoom and is held at 2, which the sums below depend
    // on.
    ASSERT_EQ(v.view().Zoom(), 2.0f);
    for (int32_t tick = 0; tick < 100; ++tick) {
        v.now += 40;
        v.control->Tick();
    }
    // The 200 screen pixels of the bar are 200 / 2 = 100 world pixels at this zoom.
    EXPECT_EQ(v.view().Rectangle().Right(), right + 100);
    EXPECT_EQ(v.view().Rectangle().Bottom(), bounds.Bottom());
    // Zoomed out again at the bottom left, where the pointer's ground
    // stays in place as far as the map allows, the view is kept on it.
    v.view().AdjustZoomAt({10, 700}, -10.0f);
    // Held at the lowest zoom, which is 1 as long as no smaller one has been unlocked.
    EXPECT_EQ(v.view().Zoom(), 1.0f);
    EXPECT_EQ(v.view().Rectangle().Right(), right + 200);
    EXPECT_EQ(v.view().Rectangle().Bottom(), bounds.Bottom());

    // Hidden, the bar covers nothing and the view comes back onto the map.
    bar->Visible = false;
    // The clock has not moved, yet one tick brings the view back: the limits are applied apart
    // from any scrolling.
    v.control->Tick();
    EXPECT_EQ(v.view().Rectangle().Right(), right);

    // The jumps and the bookmarks keep to the map too.
    v.control->HandleKey(ControlledView::Key(Keycode::Right, KeyInputKind::Up));
    v.control->HandleKey(ControlledView::Key(Keycode::Down, KeyInputKind::Up));
    EXPECT_TRUE(v.control->HandleKey(ControlledView::Key(KeyChord(Keycode::Home))));
    // Home goes to the top and Delete, below, to the left; each changes one axis.
    EXPECT_EQ(v.view().Rectangle().Y, 0);
    EXPECT_TRUE(v.control->HandleKey(ControlledView::Key(KeyChord(Keycode::Delete))));
    EXPECT_EQ(v.view().Rectangle().X, 0);
    // The view keeps its full size at the edge: it is moved back onto the map, not cut off.
    EXPECT_EQ(v.view().Rectangle().Size(), Int2Pair(1024, 768));
}

// A map smaller than the window sits in its middle, and the view does not
// move over it.
TEST(WorldViewportControl, AMapSmallerThanTheViewStaysInItsMiddle) {
    // Ten cells of 60 by 30 pixels on each side are less than the window; the assertions below
    // make sure of it before anything is built on it.
    ControlledView v(10);
    const IntRect bounds = v.view().MapBounds();
    ASSERT_LT(bounds.Width, 1024);
    ASSERT_LT(bounds.Height, 768);
    const Viewport::CentreRange limits = v.view().CentreLimits();
    // The range for the centre shrinks to one point on each axis, which is what pins the view.
    ASSERT_EQ(limits.Left, limits.Right);
    ASSERT_EQ(limits.Top, limits.Bottom);
    // The middle of the bounds and of the last column beside them.
    const Int2Pair middle{bounds.X + (bounds.Width + 60) / 2, bounds.Y + bounds.Height / 2};
    EXPECT_EQ(Int2Pair(limits.Left, limits.Top), middle);
    // The top left corner asks for scrolling in two directions at once, and ten ticks give it time
    // to take effect.
    v.control->HandleMouse(ControlledView::Pointer(PointerEventKind::Move, {0, 0}));
    for (int32_t tick = 0; tick < 10; ++tick) {
        v.now += 40;
        v.control->Tick();
    }
    EXPECT_EQ(v.view().Centre(), middle);
    // The bits of all four edges: the view is at the end of the map whichever way it is pushed.
    EXPECT_EQ(v.view().EdgeFlags(), 15);
    EXPECT_EQ(v.control->Cursor(), "scroll-tl-blocked");
}

TEST(WorldViewportControl, TheWheelZoomsAroundThePointerAndPlusAndMinusInQuarterSteps) {
    // A map that the zoomed-out view still fits in.
    ControlledView v(100);
    // Zooming out from 1 needs a lower limit, as the view does not go below 1 by itself.
    v.view().UnlockMinimumZoom(0.25f);
    const Int2Pair pointer{100, 100};
    // The world point under the pointer before the zoom; the same screen position must show it
    // afterwards.
    const Int2Pair under = v.view().ScreenToWorldScaled(pointer);
    EXPECT_TRUE(v.control->HandleMouse(ControlledView::Pointer(PointerEventKind::Scroll, pointer, -1)));
    // One notch multiplies the zoom by e to the power of notch times speed: with -1 and 0.5 that
    // is about 0.607. As the steps multiply, a notch in and one out cancel exactly.
    EXPECT_NEAR(v.view().Zoom(), std::exp(-0.5f), 1e-5);
    // One pixel of play, because the centre is kept in whole world pixels.
    EXPECT_LE(std::abs(v.view().ScreenToWorldScaled(pointer).X - under.X), 1);
    EXPECT_LE(std::abs(v.view().ScreenToWorldScaled(pointer).Y - under.Y), 1);

    const float zoom = v.view().Zoom();
    // The '+' key of a US keyboard sends '=' (with Shift for '+'), '+' may
    // come as itself, and the keypad's keys zoom too; like the wheel, the
    // keys zoom at the pointer.
    for (const auto& [in, out] : {std::pair{KeyChord(Keycode::Equals), KeyChord(Keycode::Minus)},
                                  std::pair{KeyChord(Keycode::Equals, ModifierKeys::Shift), KeyChord(Keycode::Minus)},
                                  std::pair{KeyChord(Keycode::Plus), KeyChord(Keycode::Minus)},
                                  std::pair{KeyChord(Keycode::KpPlus), KeyChord(Keycode::KpMinus)}}) {
        SCOPED_TRACE(static_cast<int32_t>(in.Key()));
        // Taken anew for every pair, since the keys too must keep the ground under the pointer.
        // They carry no position, so the one from the last pointer event is used.
        const Int2Pair held = v.view().ScreenToWorldScaled(pointer);
        EXPECT_TRUE(v.control->HandleKey(ControlledView::Key(in)));
        // A quarter step is e to the power of 0.25, about 1.284, whatever the wheel's speed is set
        // to.
        EXPECT_NEAR(v.view().Zoom(), zoom * std::exp(0.25f), 1e-5);
        EXPECT_LE(std::abs(v.view().ScreenToWorldScaled(pointer).X - held.X), 1);
        EXPECT_LE(std::abs(v.view().ScreenToWorldScaled(pointer).Y - held.Y), 1);
        EXPECT_TRUE(v.control->HandleKey(ControlledView::Key(out)));
        // The way out undoes the way in, so the next pair starts from the same zoom.
        EXPECT_NEAR(v.view().Zoom(), zoom, 1e-5);
    }

    // A wheel that needs a modifier leaves the zoom alone without it.
    v.settings.ZoomModifiers = static_cast<int32_t>(ModifierKeys::Ctrl);
    // Made anew because the first control was given its settings before the modifier was asked
    // for.
    auto needy = v.Make();
    // Not used, so a wheel without the modifier stays free for something else.
    EXPECT_FALSE(needy->HandleMouse(ControlledView::Pointer(PointerEventKind::Scroll, pointer, 1)));
    EXPECT_NEAR(v.view().Zoom(), zoom, 1e-5);
    EXPECT_TRUE(needy->HandleMouse(ControlledView::Pointer(PointerEventKind::Scroll, pointer, 1, ModifierKeys::Ctrl)));
    EXPECT_GT(v.view().Zoom(), zoom);
}

TEST(WorldViewportControl, DragsTheViewBeyondTheThresholdOnlyAndSteersItAsAJoystick) {
    using enum PointerEventKind;
    // Each row names a mode and button flags, the button that should then drag, and which way the
    // view goes.
    struct Case {
        const char* Name;
        int32_t Mode;
        // The first flag picks the right button and the second turns the choice around: with both
        // set, the middle button drags again.
        bool Right, Alternate;
        PointerButtons Button;
        // 1 when the map follows the pointer, which moves the centre against it; -1 for the
        // inverted mode.
        int32_t Sign;
    } cases[] = {
        {"drag with middle", Control::DragScrollMode, false, false, PointerButtons::Middle, 1},
        {"inverted drag with middle", Control::InvertedDragScrollMode, true, true, PointerButtons::Middle, -1},
        {"drag with right", Control::DragScrollMode, true, false, PointerButtons::Right, 1},
        {"joystick mode drags while right is held", Control::JoystickScrollMode, true, false, PointerButtons::Right, 1},
    };
    for (const Case& c : cases) {
        ControlledView v;
        v.settings.MouseScrollMode = c.Mode;
        v.settings.DragThreshold = 10;
        v.settings.DragButtonRight = c.Right;
        v.settings.DragButtonAlternate = c.Alternate;
        // The control made with the fixture had other settings, so it is replaced before any event
        // is sent.
        v.control = v.Make();
        const Int2Pair start = v.view().Centre();
        // Another button does nothing.
        const PointerButtons other =
            c.Button == PointerButtons::Middle ? PointerButtons::Right : PointerButtons::Middle;
        // Refused at the press, so the button stays free for commands and selections.
        EXPECT_FALSE(v.control->HandleMouse(ControlledView::Button(Down, {100, 100}, other))) << c.Name;
        // Short of the threshold: no scroll, and the release is not used.
        EXPECT_TRUE(v.control->HandleMouse(ControlledView::Button(Down, {100, 100}, c.Button))) << c.Name;
        EXPECT_TRUE(v.control->HasMouseFocus()) << c.Name;
        // 8 pixels with a threshold of 10. The press already took the mouse focus, but the view
        // must not stir yet.
        v.control->HandleMouse(ControlledView::Button(Move, {108, 100}, c.Button));
        EXPECT_EQ(v.view().Centre(), start) << c.Name;
        // An unused release lets a short click with the drag button reach the world.
        EXPECT_FALSE(v.control->HandleMouse(ControlledView::Button(Up, {108, 100}, c.Button))) << c.Name;
        EXPECT_FALSE(v.control->HasMouseFocus()) << c.Name;

        EXPECT_TRUE(v.control->HandleMouse(ControlledView::Button(Down, {100, 100}, c.Button))) << c.Name;
        EXPECT_TRUE(v.control->HandleMouse(ControlledView::Button(Move, {130, 100}, c.Button))) << c.Name;
        EXPECT_TRUE(v.control->DragScrolling()) << c.Name;
        // All 30 pixels count, including the first 10 that had to be passed before the drag began.
        EXPECT_EQ(v.view().Centre(), start + Int2Pair(-30 * c.Sign, 0)) << c.Name;
        v.control->HandleMouse(ControlledView::Button(Move, {130, 90}, c.Button));
        // The way is measured from the press: 30 across and 10 up, not merely the last move.
        EXPECT_EQ(v.view().Centre(), start + Int2Pair(-30 * c.Sign, 10 * c.Sign)) << c.Name;
        // Ticks leave a dragged view alone, whatever the keys say.
        v.control->HandleKey(ControlledView::Key(Keycode::Up, KeyInputKind::Down));
        // Pressing a scroll key during the drag sets its direction, but the tick must not add a
        // step to the dragged position.
        v.control->Tick();
        EXPECT_EQ(v.view().Centre(), start + Int2Pair(-30 * c.Sign, 10 * c.Sign)) << c.Name;
        EXPECT_EQ(v.control->Cursor(), std::string(Control::DefaultJoystickCursor)) << c.Name;
        // Used this time, unlike the short click, so the end of a drag does not become a command.
        EXPECT_TRUE(v.control->HandleMouse(ControlledView::Button(Up, {130, 90}, c.Button))) << c.Name;
        EXPECT_FALSE(v.control->DragScrolling()) << c.Name;
    }

    // The joystick is tried apart because it behaves differently: the view keeps moving while the
    // pointer rests.
    ControlledView v;
    v.settings.MouseScrollMode = Control::JoystickScrollMode;
    v.settings.DragThreshold = 10;
    v.control = v.Make();
    const Int2Pair start = v.view().Centre();
    EXPECT_TRUE(v.control->HandleMouse(ControlledView::Button(Down, {100, 100}, PointerButtons::Middle)));
    v.control->HandleMouse(ControlledView::Button(Move, {105, 100}, PointerButtons::Middle));
    // 5 pixels off the press is less than the threshold, so ticking gives no movement.
    v.control->Tick();
    EXPECT_EQ(v.view().Centre(), start) << "within the threshold the stick rests";
    v.control->HandleMouse(ControlledView::Button(Move, {150, 80}, PointerButtons::Middle));
    EXPECT_TRUE(v.control->JoystickScrolling());
    // The clock is not moved between these two ticks: the joystick steps once per tick, not by
    // time.
    v.control->Tick();
    v.control->Tick();
    // 30 * 0.01 of (50, -20) per tick.
    EXPECT_EQ(v.view().Centre(), start + Int2Pair(30, -12));
    // As with a drag, the release belongs to the gesture and is used.
    EXPECT_TRUE(v.control->HandleMouse(ControlledView::Button(Up, {150, 80}, PointerButtons::Middle)));
    EXPECT_FALSE(v.control->JoystickScrolling());
    // A tick after the release shows that the stick has let go.
    v.control->Tick();
    EXPECT_EQ(v.view().Centre(), start + Int2Pair(30, -12));

    // Losing the mouse focus ends a gesture.
    v.control->HandleMouse(ControlledView::Button(Down, {100, 100}, PointerButtons::Middle));
    v.control->HandleMouse(ControlledView::Button(Move, {150, 100}, PointerButtons::Middle));
    EXPECT_TRUE(v.control->JoystickScrolling());
    // Focus can be taken away without a release ever arriving, so the gesture and its cursor have
    // to end here too.
    v.control->ForceYieldMouseFocus();
    EXPECT_FALSE(v.control->JoystickScrolling());
    EXPECT_EQ(v.control->Cursor(), std::nullopt);
}

TEST(WorldViewportControl, BoundKeysJumpToTheEdgesAndKeepBookmarks) {
    ControlledView v;
    // The keys are found by these names. The bookmark names are made of a prefix and a number that
    // starts at 1.
    v.bindings->Chords["MapJumpLeft"] = KeyChord(Keycode::J, ModifierKeys::Ctrl);
    v.bindings->Chords["MapScrollUp"] = KeyChord(Keycode::W);
    v.bindings->Chords["Save1"] = KeyChord(Keycode::F1, ModifierKeys::Ctrl);
    v.bindings->Chords["Save2"] = KeyChord(Keycode::F2, ModifierKeys::Ctrl);
    v.bindings->Chords["Goto1"] = KeyChord(Keycode::F1);
    v.bindings->Chords["Goto2"] = KeyChord(Keycode::F2);
    // Made after the chords are in place, and the prefixes and the count are set before
    // Initialize, which builds the bookmark slots from them.
    v.control = v.Make();
    v.control->SaveBookmarkPrefix = "Save";
    v.control->RestoreBookmarkPrefix = "Goto";
    v.control->BookmarkCount = 2;
    WidgetArgs args;
    v.control->Initialize(args);
    // One empty slot for each numbered key pair.
    ASSERT_EQ(v.control->Bookmarks().size(), 2u);

    const Int2Pair start = v.view().Centre();
    // The jumps go as far as the view stays on the map: half the view
    // inside each edge of the map.
    const IntRect bounds = v.view().MapBounds();
    const Viewport::CentreRange limits = v.view().CentreLimits();
    // Half of the 1024 pixels of the window at zoom 1; 384 below is half of its 768.
    EXPECT_EQ(limits.Left, bounds.X + 512);
    // The bounds end at the last column's left edge: it shows too.
    EXPECT_EQ(limits.Right, bounds.Right() + 60 - 512);
    EXPECT_EQ(limits.Top, bounds.Y + 384);
    EXPECT_EQ(limits.Bottom, bounds.Bottom() - 384);
    // A bound key replaces the default; an unbound one keeps it.
    EXPECT_FALSE(v.control->HandleKey(ControlledView::Key(KeyChord(Keycode::Delete))));
    EXPECT_TRUE(v.control->HandleKey(ControlledView::Key(KeyChord(Keycode::J, ModifierKeys::Ctrl))));
    // The jump leaves the other axis alone, so Y is still where the view began.
    EXPECT_EQ(v.view().Centre(), Int2Pair(limits.Left, start.Y));
    EXPECT_TRUE(v.control->HandleKey(ControlledView::Key(KeyChord(Keycode::End))));
    EXPECT_EQ(v.view().Centre(), Int2Pair(limits.Left, limits.Bottom));
    EXPECT_TRUE(v.control->HandleKey(ControlledView::Key(KeyChord(Keycode::PageDown))));
    // Combining the jumps one after the other reaches the corners: PageDown changed X and kept the
    // Y that End had set.
    EXPECT_EQ(v.view().Centre(), Int2Pair(limits.Right, limits.Bottom));
    EXPECT_TRUE(v.control->HandleKey(ControlledView::Key(KeyChord(Keycode::Home))));
    EXPECT_EQ(v.view().Centre(), Int2Pair(limits.Right, limits.Top));

    // An unsaved bookmark restores nothing.
    EXPECT_TRUE(v.control->HandleKey(ControlledView::Key(KeyChord(Keycode::F2))));
    // The key was used although there was nothing to go to, and the view stays where it was.
    EXPECT_EQ(v.view().Centre(), Int2Pair(limits.Right, limits.Top));
    EXPECT_TRUE(v.control->HandleKey(ControlledView::Key(KeyChord(Keycode::F2, ModifierKeys::Ctrl))));
    // Moves the view away first; otherwise going back to the bookmark could not be told from doing
    // nothing.
    v.view().SetCentre(start);
    EXPECT_TRUE(v.control->HandleKey(ControlledView::Key(KeyChord(Keycode::F2))));
    EXPECT_EQ(v.view().Centre(), Int2Pair(limits.Right, limits.Top));
    // The second key pair belongs to index 1, so index 0 is still empty.
    EXPECT_EQ(v.control->Bookmarks()[0], std::nullopt);

    // A scroll key without modifiers acts whatever is held; its release
    // clears the direction.
    KeyboardInput w = ControlledView::Key(KeyChord(Keycode::W, ModifierKeys::Shift));
    // The jump keys want their modifiers to match, but a scroll key is accepted with Shift held as
    // well.
    EXPECT_TRUE(v.control->HandleKey(w));
    EXPECT_EQ(v.control->KeyboardDirections(), Control::UpDirection);
    // Shared by all controls: it names the one that took the latest scroll key.
    EXPECT_EQ(Control::KeyboardScrollControl(), v.control.get());
    w.Kind = KeyInputKind::Up;
    EXPECT_TRUE(v.control->HandleKey(w));
    EXPECT_EQ(v.control->KeyboardDirections(), 0);
    // The up direction is bound to W here, so its default arrow key no longer counts.
    EXPECT_FALSE(v.control->HandleKey(ControlledView::Key(Keycode::Up, KeyInputKind::Down)));

    // Another control's keyboard scroll stops this one's; so does losing
    // the keyboard focus.
    v.control->HandleKey(ControlledView::Key(Keycode::W, KeyInputKind::Down));
    auto other = v.Make();
    // This press makes the other control the one that scrolls by keyboard.
    other->HandleKey(ControlledView::Key(Keycode::Down, KeyInputKind::Down));
    const Int2Pair before = v.view().Centre();
    // The first control missed the release of W, and after this tick its direction is gone;
    // without that, two controls would scroll the same view.
    v.control->Tick();
    EXPECT_EQ(v.control->KeyboardDirections(), 0);
    EXPECT_EQ(v.view().Centre(), before);
    EXPECT_TRUE(other->YieldKeyboardFocus());
    EXPECT_EQ(other->KeyboardDirections(), 0);
    // The control that gives up the focus also gives up its place, so no control is left as the
    // scrolling one.
    EXPECT_EQ(Control::KeyboardScrollControl(), nullptr);

    // No count, no bookmark keys: F1 goes on to the world.
    auto plain = v.Make();
    plain->Initialize(args);
    EXPECT_TRUE(plain->Bookmarks().empty());
    // With no bookmarks the chord is not taken, even though the bindings still know it.
    EXPECT_FALSE(plain->HandleKey(ControlledView::Key(KeyChord(Keycode::F1, ModifierKeys::Ctrl))));
}

TEST(WorldViewportControl, BookmarkDefinitionsNameTheirKeysAndRefuseUnboundedCounts) {
    ControlledView v;
    // One below zero, one above the limit, and a number large enough that making the slots first
    // would be costly: the count is checked before it is used.
    for (int32_t count : {-1, Control::MaxBookmarkCount + 1, 1 << 30}) {
        auto control = v.Make();
        control->Id = "world";
        control->BookmarkCount = count;
        control->SaveBookmarkPrefix = control->RestoreBookmarkPrefix = "K";
        WidgetArgs args;
        EXPECT_THROW(control->Initialize(args), ContentError) << count;
    }
    auto unnamed = v.Make();
    // A count without prefixes leaves the keys without names and is refused too.
    unnamed->BookmarkCount = 1;
    WidgetArgs args;
    EXPECT_THROW(unnamed->Initialize(args), ContentError);

    const auto node = [](std::string_view text) {
        return TextNode(SharedText(), ParseTextString(text, "viewport.yaml", true));
    };
    struct Case {
        const char* Text;
        std::vector<std::string> Names;
        // How many problems should be reported; a report does not stop the listing.
        int32_t Reports;
    } cases[] = {
        {"SaveBookmarkPrefix: S\nRestoreBookmarkPrefix: R\nBookmarkCount: 2\n", {"S1", "S2", "R1", "R2"}, 0},
        {"SaveBookmarkPrefix: S\nRestoreBookmarkPrefix: R\n", {}, 0},
        {"SaveBookmarkPrefix: S\nBookmarkCount: 1\n", {"S1"}, 1},
        {"BookmarkCount: 3\n", {}, 2},
        {"SaveBookmarkPrefix: S\nRestoreBookmarkPrefix: R\nBookmarkCount: 0\n", {}, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> reports;
        // The saving keys come first, then the restoring ones. A missing prefix gives one report
        // and leaves its keys out, so a count of 3 with neither prefix gives two reports and no
        // names, while a count of 0 asks for none.
        EXPECT_EQ(Control::ListBindingNames("world", node(c.Text), [&](const std::string& m) { reports.push_back(m); }),
                  c.Names)
            << c.Text;
        EXPECT_EQ(static_cast<int32_t>(reports.size()), c.Reports) << c.Text;
        // A report has to name the control, or it would not tell where in a layout to look.
        for (const std::string& report : reports) EXPECT_NE(report.find("'world'"), std::string::npos) << report;
    }
    // Above the limit, negative, not a number, and too large for 32 bits: these are errors and not
    // reports, so the call gets no function to report to.
    for (const char* bad :
         {"BookmarkCount: 101\n", "BookmarkCount: -2\n", "BookmarkCount: many\n", "BookmarkCount: 99999999999\n"}) {
        try {
            Control::ListBindingNames("world", node(bad), {});
            // Reached when nothing was thrown; without it a value wrongly accepted would pass
            // unnoticed.
            ADD_FAILURE() << bad;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("'world'"), std::string::npos) << error.what();
        }
    }
}

// The pointer is in interface pixels: with the interface at twice the
// window's scale the far edges' zones are the margin wide there, not
// beyond the pointer's reach (or over half the screen at half scale).
TEST(WorldViewportControl, TheEdgeZonesAreTheMarginWideInAScaledInterface) {
    // The interface's size, a pointer position in it, and the directions it should give.
    struct Case {
        Int2Pair Interface;
        Int2Pair Pointer;
        int32_t Directions;
    };
    const Case cases[] = {
        {{512, 384}, {508, 380}, Control::RightDirection | Control::DownDirection},
        {{512, 384}, {506, 378}, 0},
        {{2048, 1536}, {1100, 900}, 0},
        {{2048, 1536}, {2044, 1532}, Control::RightDirection | Control::DownDirection},
    };
    for (const Case& c : cases) {
        ControlledView v;
        // The window stays 1024 by 768; only the interface's size changes. At 512 by 384 the far
        // zones begin at 507 and 379, so 508 and 380 are inside and 506 and 378 are not.
        v.fixture.target.interface = c.Interface;
        v.control->HandleMouse(ControlledView::Pointer(PointerEventKind::Move, c.Pointer));
        v.control->Tick();
        // The point (1100, 900) would be past the far edges of the window's own 1024 by 768, but
        // lies in the middle of the larger interface.
        EXPECT_EQ(v.control->EdgeDirections(), c.Directions) << c.Interface.X << " " << c.Pointer.X;
    }
}

// Takes the cursor from scrolling to blocked to none, then checks the two conditions that switch
// edge scrolling off.
TEST(WorldViewportControl, TheEdgeCursorFollowsThePointerAndIsMarkedWhereTheMapEnds) {
    ControlledView v;
    v.control->HandleMouse(ControlledView::Pointer(PointerEventKind::Move, {2, 3}));
    v.control->Tick();
    EXPECT_EQ(v.control->EdgeDirections(), Control::UpDirection | Control::LeftDirection);
    EXPECT_EQ(v.control->Cursor(), "scroll-tl");
    // Asks for a centre in the map's corner, which leaves the view nowhere to go up or left.
    v.view().SetCentre(v.view().MapBounds().TopLeft());
    // The pointer has not moved; the tick is needed for the control to see that the map has ended
    // there.
    v.control->Tick();
    EXPECT_EQ(v.control->Cursor(), "scroll-tl-blocked");
    v.control->HandleMouse(ControlledView::Pointer(PointerEventKind::Move, {500, 300}));
    v.control->Tick();
    EXPECT_EQ(v.control->Cursor(), std::nullopt);

    // Not while the window lacks the focus, nor with edge scrolling off.
    v.control->WindowFocused = [] { return false; };
    v.control->HandleMouse(ControlledView::Pointer(PointerEventKind::Move, {2, 3}));
    // The pointer is in the corner again, so the missing focus is the one thing that can keep the
    // directions at 0.
    v.control->Tick();
    EXPECT_EQ(v.control->EdgeDirections(), 0);
    v.settings.EdgeScrolling = false;
    // A control of its own, since the setting is given at the making. It is not affected by the
    // focus function set on the other one.
    auto off = v.Make();
    off->HandleMouse(ControlledView::Pointer(PointerEventKind::Move, {2, 3}));
    off->Tick();
    EXPECT_EQ(off->EdgeDirections(), 0);
    EXPECT_EQ(off->Cursor(), std::nullopt);
}

// A tooltip with a text, shown while the test says so.
class NamedTip final : public Object, public EntityTooltip {
public:
    // Switching this off between two ticks shows that the tooltip is asked anew each time.
    bool IsTooltipVisible(const SimEntity&, const ParticipantObject*) const override { return visible; }
    std::string TooltipText(const SimEntity&) const override { return "Heavy tank"; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<NamedTip>("ViewportNamedTip").Interface<EntityTooltip>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool visible = true;
};

// A tooltip source on the world entity that also remembers which pixel it was asked about.
class MapNotice final : public Object, public WorldTooltipProvider {
public:
    bool IsTooltipVisible(Int2Pair pixel, const ParticipantObject*) const override {
        // Stored even when the answer is no, so a test can tell that it was asked.
        asked = pixel;
        return visible;
    }
    std::string TooltipText() const override { return "Storm ahead"; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<MapNotice>("ViewportMapNotice").Interface<WorldTooltipProvider>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool visible = true;
    // Written from a const method, hence mutable.
    mutable Int2Pair asked;
};

TEST(WorldViewportControl, TheHoverStateIsTheEntityUnderThePointerElseTheWorldsProvider) {
    using Veltor::Testing::BoxBounds;
    using Veltor::Testing::Makes;
    // Built without ControlledView because the rules need additions: a notice on the world entity
    // and an entity type that has both a box to hit and a tooltip.
    Veltor::Testing::PresentationFixture fixture(WorldKind::Match, 40, 40, [](Veltor::Testing::DescriptorTable& rules) {
        rules.Add("world", {Makes<MapNotice>()});
        rules.Add("tipped", {Makes<BoxBounds>(), Makes<NamedTip>()});
    });
    WidgetRoot::Instance().Reset();
    Control::ResetActiveControlsForTests();
    // The clock stands still; the hover state depends on the tick, not on time.
    auto control = std::make_shared<Control>([&] { return fixture.renderer.get(); }, Control::Settings{},
                                             [] { return int64_t{0}; }, std::make_shared<FakeBindings>());
    SimulationWorld& world = fixture.renderer->World();
    MapNotice& notice = world.WorldEntity()->Get<MapNotice>();
    Viewport& view = fixture.renderer->Viewport();
    view.SetZoom(1.0f);
    const Int2Pair pointer{500, 300};
    // The world pixel under the pointer, used for placing the entity and for checking what the
    // provider was asked.
    const Int2Pair pixel = view.ScreenToWorldScaled(pointer);
    TypeIndexedSet none;
    std::shared_ptr<SimEntity> tank = world.CreateEntity(true, "tipped", none);
    // A box of 20 by 20 pixels centred on the pointer, so the hit does not depend on rounding.
    tank->Get<BoxBounds>().polygon = Polygon(IntRect(pixel.X - 10, pixel.Y - 10, 20, 20));
    fixture.renderer->Index().AddEntity(*tank);
    // The entity was added by hand; the update brings the index in line with the box just set.
    fixture.renderer->Index().Update();

    // No pointer yet: nothing.
    control->Tick();
    EXPECT_EQ(control->HoverKind(), Control::NoHover);
    EXPECT_EQ(control->HoverText(), std::nullopt);
    control->HandleMouse(ControlledView::Pointer(PointerEventKind::Move, pointer));
    control->Tick();
    EXPECT_EQ(control->HoverKind(), Control::EntityHover);
    EXPECT_EQ(control->HoverEntity(), tank.get());
    // The very tooltip object of the entity, not a copy of its text, is what the hover keeps.
    EXPECT_EQ(control->HoverTooltip(), &tank->Get<NamedTip>());
    EXPECT_EQ(control->HoverText(), "Heavy tank");

    // A tooltip its entity does not show is passed over for the provider.
    tank->Get<NamedTip>().visible = false;
    // The pointer has not moved since; the tick alone finds the change.
    control->Tick();
    EXPECT_EQ(control->HoverKind(), Control::ProviderHover);
    EXPECT_EQ(control->HoverProvider(), &notice);
    // The provider gets a world pixel, not the pointer's position on the screen.
    EXPECT_EQ(notice.asked, pixel);
    EXPECT_EQ(control->HoverText(), "Storm ahead");
    notice.visible = false;
    control->Tick();
    EXPECT_EQ(control->HoverKind(), Control::NoHover);

    // The hover entity is held weakly: once it is gone it reads as none.
    tank->Get<NamedTip>().visible = true;
    control->Tick();
    ASSERT_EQ(control->HoverKind(), Control::EntityHover);
    // Both steps are needed: the world lets go of the entity here and the test's own pointer on
    // the next line. No tick follows, so the control must find out when it is asked.
    world.RemoveEntity(*tank);
    tank.reset();
    EXPECT_EQ(control->HoverEntity(), nullptr);
    EXPECT_EQ(control->HoverTooltip(), nullptr);
    EXPECT_EQ(control->HoverText(), std::nullopt);
    WidgetRoot::Instance().Reset();
}

TEST(WorldViewportControl, UnexploredGroundIsHiddenGroundAndAShownFrozenImageSpeaksForItsEntity) {
    // A rules world whose simulation has been handed to a renderer, so that exploring and pointing
    // can work on the same map.
    struct ShownRules : Testing::RulesWorld {
        ShownRules() {
            // The bounds have to be set before Start, which builds the map. The world then moves
            // into the renderer, so from here on it is reached through the renderer.
            bounds = "0,0,8,8";
            Start();
            renderer = std::make_unique<WorldRenderer>(std::move(owned), target, viewportSettings, graphics);
        }
        // Entities kept by the base are let go before the renderer, which owns the world they
        // belong to.
        ~ShownRules() {
            kept.clear();
            renderer.reset();
        }
        // Target, settings and graphics are declared ahead of the renderer that is given them, so
        // they are still there when it goes.
        Veltor::Testing::FakeRenderTarget target;
        ViewSizeDefaults viewportSettings;
        GraphicsSettings graphics;
        std::unique_ptr<WorldRenderer> renderer;
    } w;
    auto control = std::make_shared<Control>([&] { return w.renderer.get(); }, Control::Settings{},
                                             [] { return int64_t{0}; }, std::make_shared<FakeBindings>());
    // The middle of the window, over a cell inside the small map.
    const Int2Pair pointer{512, 384};
    control->HandleMouse(ControlledView::Pointer(PointerEventKind::Move, pointer));
    // Nothing has been explored yet, which takes the place of an empty hover.
    control->Tick();
    EXPECT_EQ(control->HoverKind(), Control::HiddenGroundHover);
    Veltor::Testing::MemoryFileSystem texts{{"world.ftl", "world-tooltip-unexplored = Unexplored ground\n"}};
    const std::vector<std::string> translations = {"world.ftl"};
    // The text comes from the shared localization, so the message has to be loaded before the
    // hover text is read.
    Localization::Shared().Initialize("en", translations, texts);
    EXPECT_EQ(control->HoverText(), "Unexplored ground");
    // Explored ground has nothing to say here.
    const PackedCell cell = w.renderer->Viewport().ViewToWorld(pointer);
    const MapCoord explored[] = {cell.ToMapCoord(*w.renderer->World().Map())};
    w.visibility->ExploreCells(explored);
    // Exploring marks cells as changed; this works the change out for the viewer, and the next
    // tick sees it.
    w.visibility->ResolveDirtyCells(*w.viewer->ParticipantEntity());
    control->Tick();
    EXPECT_EQ(control->HoverKind(), Control::NoHover);

    // An enemy's image, shown where the viewer explored but does not see;
    // the enemy itself is not on the screen index.
    SimulationWorld& world = w.renderer->World();
    std::vector<std::unique_ptr<Object>> parts;
    // Puts the entity in the middle of the explored cell, the one under the pointer.
    parts.push_back(std::make_unique<Testing::Spot>(world.Map()->CellCentre(cell)));
    parts.push_back(std::make_unique<NamedTip>());
    std::shared_ptr<SimEntity> enemy = world.CreateEntityInWorld("unit", std::move(parts));
    enemy->SetOwner(w.enemy);
    const ProjectedMapCoord footprint[] = {ProjectedMapCoord(explored[0])};
    auto image = std::make_shared<FrozenImage>(enemy, nullptr, footprint, *w.viewer, false);
    const Int2Pair pixel = w.renderer->Viewport().ScreenToWorldScaled(pointer);
    // The area that answers to the pointer, 8 by 8 pixels around it.
    image->SetInteractionPolygon(Polygon(IntRect(pixel.X - 4, pixel.Y - 4, 8, 8)));
    image->Refresh();
    // Comes after Refresh, which takes over the entity's state; this then decides whether the
    // image stands in for it. The assertion below makes sure it does before the hover is tested.
    image->UpdateVisibility();
    ASSERT_TRUE(image->Shown());
    w.frozen->Add(image);
    // The image is in the layer by now, and the update lets the screen index find it.
    w.renderer->Index().Update();
    control->Tick();
    EXPECT_EQ(control->HoverKind(), Control::FrozenImageHover);
    EXPECT_EQ(control->HoverFrozen(), image);
    // The text is that of the entity's own tooltip, reached through the image.
    EXPECT_EQ(control->HoverText(), "Heavy tank");
    // A tooltip the viewer is not shown leaves the image silent.
    enemy->Get<NamedTip>().visible = false;
    control->Tick();
    EXPECT_EQ(control->HoverKind(), Control::NoHover);
    // The image holds the enemy, so it is taken out of the layer before the entity leaves the
    // world.
    w.frozen->Remove(*image);
    world.RemoveEntity(*enemy);
}

TEST(WorldViewportControl, TheHoverTooltipIsShownAndHiddenThroughTheHost) {
    ControlledView v;
    // With no container named, entering and leaving do nothing and need no host.
    v.control->MouseEntered();
    v.control->MouseExited();
    v.control->TooltipContainer = "tips";
    // A name that no widget in the tree bears is an error on entering, not a silent lack of
    // tooltips.
    EXPECT_THROW(v.control->MouseEntered(), NullReferenceError);
    auto host = std::make_shared<TooltipHostControl>();
    host->Id = "tips";
    WidgetRoot::Instance().Root().AddChild(host);
    // Made after the host is in the tree, with the container's name set before the first entry.
    auto fresh = v.Make();
    fresh->TooltipContainer = "tips";
    fresh->MouseEntered();
    EXPECT_EQ(host->TemplateId(), std::string(Control::DefaultTooltipTemplate));
    fresh->MouseExited();
    // No template means no tooltip: leaving clears what entering had set.
    EXPECT_FALSE(host->TemplateId().has_value());
    // A tooltip still up when the control goes goes with it.
    fresh->MouseEntered();
    // This was the last pointer to the control, so it is destroyed here without a leave event, and
    // its destructor has to clear the host.
    fresh.reset();
    EXPECT_FALSE(host->TemplateId().has_value());
}

} // namespace WorldViewportControlTests
} // namespace Veltor::Common
