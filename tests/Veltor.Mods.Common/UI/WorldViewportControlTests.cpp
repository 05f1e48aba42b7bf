/*
 * Checks how a map view control turns held arrow keys, a pointer near the window edge, wheel turns
 * and the plus and minus keys into movement and zoom of a viewport. The first test calls the
 * static step and edge functions directly with plain numbers. The other two feed input events to a
 * control built over a real renderer, then read the result back from the viewport. Scrolling needs
 * an event first and a Tick after it, with the test clock deciding how far that tick goes, while
 * zooming shows as soon as the event is handled.
 */
#include "Veltor.Mods.Common/UI/WorldViewportControl.h"

#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"

#include "Veltor.Game/Presentation/PresentationFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace Veltor::Common {
namespace WorldViewportControlTests {

using Control = WorldViewportControl;

TEST(WorldViewportControl, StepsGoByTimeAndDiagonalsAreNoFaster) {
    // Y grows downwards, so up is negative. The speed of 30 is the distance for 25 ms, and shorter
    // ticks get a share of it: 10 ms gives 30 * 10 / 25 = 12.
    struct Case {
        int32_t Directions;
        int64_t Elapsed;
        float X, Y;
    } cases[] = {
        {Control::UpDirection, 25, 0, -30},
        {Control::RightDirection, 10, 12, 0},
        // A late tick moves as far as 25 ms would.
        {Control::DownDirection, 100, 0, 30},
        {Control::UpDirection | Control::RightDirection, 25, 30 / std::sqrt(2.0f), -30 / std::sqrt(2.0f)},
        {Control::LeftDirection | Control::RightDirection, 25, 0, 0},
        {0, 25, 0, 0},
    };
    for (const Case& c : cases) {
        Float2Vector step = Control::ScrollStep(c.Directions, c.Elapsed, 30.0f);
        EXPECT_NEAR(step.X, c.X, 1e-4) << c.Directions << " after " << c.Elapsed;
        EXPECT_NEAR(step.Y, c.Y, 1e-4) << c.Directions << " after " << c.Elapsed;
    }
    const Int2Pair screen{100, 80};
    EXPECT_EQ(Control::EdgeDirectionsAt({0, 0}, screen, 5), Control::UpDirection | Control::LeftDirection);
    EXPECT_EQ(Control::EdgeDirectionsAt({50, 40}, screen, 5), 0);
    // The margin includes its inner border: 100 - 5 = 95 and 80 - 5 = 75 still count as the edge,
    // while 94 and 74 do not.
    EXPECT_EQ(Control::EdgeDirectionsAt({95, 75}, screen, 5), Control::DownDirection | Control::RightDirection);
    EXPECT_EQ(Control::EdgeDirectionsAt({94, 74}, screen, 5), 0);
}

// A control over a 40 x 40 map of 60 x 30 tiles seen at zoom 1 in a
// 1024 x 768 window, on a clock the test moves.
struct ControlledView {
    ControlledView() : fixture(WorldKind::Match, 40, 40) {
        settings.EdgeMargin = 5;
        settings.ScrollSpeed = 30.0f;
        settings.ZoomSpeed = 0.5f;
        // Both callbacks hold this object's address, so a ControlledView must stay where it was
        // built; a copy's control would still read the first one's clock and renderer.
        control =
            std::make_shared<Control>([this] { return fixture.renderer.get(); }, settings, [this] { return now; });
        view().SetZoom(1.0f);
    }
    Viewport& view() { return fixture.renderer->Viewport(); }
    static KeyboardInput Key(Keycode key, KeyInputKind kind) {
        KeyboardInput input;
        input.KeyCode = key;
        input.Kind = kind;
        return input;
    }
    static PointerInput Pointer(PointerEventKind kind, Int2Pair at, int32_t wheel = 0,
                                ModifierKeys modifiers = ModifierKeys::None) {
        PointerInput input;
        input.Kind = kind;
        input.Position = at;
        // Wheel turns travel in the Y part of the offset.
        input.Offset = {0, wheel};
        input.Modifiers = modifiers;
        return input;
    }

    Veltor::Testing::PresentationFixture fixture;
    Control::Settings settings;
    int64_t now = 1000;
    // Declared last so that it is destroyed first, while the fixture and clock its callbacks reach
    // are still alive.
    std::shared_ptr<Control> control;
};

TEST(WorldViewportControl, ArrowKeysAndThePointerAtTheEdgeScrollTheView) {
    ControlledView v;
    const Int2Pair start = v.view().Centre();
    EXPECT_TRUE(v.control->HandleKey(ControlledView::Key(Keycode::Right, KeyInputKind::Down)));
    // The clock has not moved since the control was built, yet the first tick scrolls a whole 25
    // ms step of 30.
    v.control->Tick();
    EXPECT_EQ(v.view().Centre(), start + Int2Pair(30, 0));
    v.now += 10;
    v.control->Tick();
    EXPECT_EQ(v.view().Centre(), start + Int2Pair(42, 0));
    EXPECT_TRUE(v.control->HandleKey(ControlledView::Key(Keycode::Right, KeyInputKind::Up)));
    // Time has to pass before this tick, or the view would stay put even with the key still held.
    v.now += 40;
    v.control->Tick();
    EXPECT_EQ(v.view().Centre(), start + Int2Pair(42, 0)) << "a released key scrolls no more";

    // The pointer in the top margin scrolls up until it leaves it.
    EXPECT_FALSE(v.control->HandleMouse(ControlledView::Pointer(PointerEventKind::Move, {500, 2})));
    // The 40 ms are capped at 25, so the view rises by 30 and not 48. The move event itself
    // returned false although it set the edge direction.
    v.now += 40;
    v.control->Tick();
    EXPECT_EQ(v.control->EdgeDirections(), Control::UpDirection);
    EXPECT_EQ(v.view().Centre(), start + Int2Pair(42, -30));
    v.control->HandleMouse(ControlledView::Pointer(PointerEventKind::Move, {500, 300}));
    v.now += 40;
    v.control->Tick();
    EXPECT_EQ(v.view().Centre(), start + Int2Pair(42, -30));
    EXPECT_FALSE(v.control->HandleKey(ControlledView::Key(Keycode::A, KeyInputKind::Down)));
}

TEST(WorldViewportControl, TheWheelZoomsAroundThePointerAndPlusAndMinusInQuarterSteps) {
    ControlledView v;
    v.view().UnlockMinimumZoom(0.25f);
    const Int2Pair pointer{100, 100};
    const Int2Pair under = v.view().ScreenToWorldScaled(pointer);
    EXPECT_TRUE(v.control->HandleMouse(ControlledView::Pointer(PointerEventKind::Scroll, pointer, -1)));
    // One notch multiplies the zoom by exp(wheel * ZoomSpeed), here exp(-1 * 0.5), about 0.607.
    EXPECT_NEAR(v.view().Zoom(), std::exp(-0.5f), 1e-5);
    // World positions are whole numbers, so the point under the pointer may shift by one through
    // rounding.
    EXPECT_LE(std::abs(v.view().ScreenToWorldScaled(pointer).X - under.X), 1);
    EXPECT_LE(std::abs(v.view().ScreenToWorldScaled(pointer).Y - under.Y), 1);

    const float zoom = v.view().Zoom();
    EXPECT_TRUE(v.control->HandleKey(ControlledView::Key(Keycode::Plus, KeyInputKind::Down)));
    // Key steps multiply too: 0.607 * 1.284 is about 0.779, and the minus step divides by the same
    // factor, which brings back 0.607.
    EXPECT_NEAR(v.view().Zoom(), zoom * std::exp(0.25f), 1e-5);
    EXPECT_TRUE(v.control->HandleKey(ControlledView::Key(Keycode::KpMinus, KeyInputKind::Down)));
    EXPECT_NEAR(v.view().Zoom(), zoom, 1e-5);

    // A wheel that needs a modifier leaves the zoom alone without it.
    v.settings.ZoomModifiers = static_cast<int32_t>(ModifierKeys::Ctrl);
    // Built after ZoomModifiers is changed so that it is given the new value. It drives the same
    // viewport as the first control, so the zoom reached above is its starting point.
    auto needy =
        std::make_shared<Control>([&v] { return v.fixture.renderer.get(); }, v.settings, [&v] { return v.now; });
    EXPECT_FALSE(needy->HandleMouse(ControlledView::Pointer(PointerEventKind::Scroll, pointer, 1)));
    EXPECT_NEAR(v.view().Zoom(), zoom, 1e-5);
    EXPECT_TRUE(needy->HandleMouse(ControlledView::Pointer(PointerEventKind::Scroll, pointer, 1, ModifierKeys::Ctrl)));
    EXPECT_GT(v.view().Zoom(), zoom);
}

} // namespace WorldViewportControlTests
} // namespace Veltor::Common
