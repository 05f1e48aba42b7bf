/*
 * Pushes made-up SDL events into the queue, pumps them through a window and checks the engine
 * input that arrives at a sink. One pump call is one pass over the queue, so where a test pumps
 * decides which events are handled together. Mouse motions are merged, presses are counted as
 * taps, and fingers are turned into moves, taps, drags, pans and zooms. The modifier state, the
 * click counts and the active touch outlive a single window, so the fixture resets the first two
 * and the touch tests lift or cancel their fingers. The scale tests call the static conversions
 * directly.
 */
#include "Veltor.Platforms.Default/Window/SdlInputPump.h"

#include "Veltor.Game/Input/InputSink.h"
#include "Veltor.Game/Input/SuspendedInputHandler.h"
#include "Veltor.Game/Input/WidgetRootInput.h"
#include "Veltor.Game/Services/TouchPressTracker.h"
#include "Veltor.Platforms.Default/Window/ClickCounter.h"
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace Veltor::Platforms {
namespace SdlInputPumpTests {

// Keeps what the pump reports, in order of arrival and split by type, while modifier changes are
// dropped. Text is copied into strings because the view it comes as need not outlive the call.
class RecordingSink : public InputSink {
public:
    void OnModifiersChanged(ModifierKeys) override {}
    void OnKeyInput(const KeyboardInput& input) override { Keys.push_back(input); }
    void OnTextInput(std::string_view text) override { Texts.emplace_back(text); }
    void OnMouseInput(const PointerInput& input) override { Pointers.push_back(input); }

    std::vector<KeyboardInput> Keys;
    std::vector<std::string> Texts;
    std::vector<PointerInput> Pointers;
};

// Takes the place of the widget tree behind `SuspendedInputHandler`, to show which pointer events
// that handler lets through.
class RecordingRoot : public WidgetRootInput {
public:
    bool HandleMouseInput(const PointerInput& input) override {
        Pointers.push_back(input);
        return true;
    }
    bool HandleKeyInput(const KeyboardInput&) override { return false; }
    bool HandleTextInput(std::string_view) override { return false; }
    std::vector<PointerInput> Pointers;
};

// Gives each test a fresh 320 x 240 window and an empty sink. The helpers only queue events, and
// nothing reaches the sink until the test pumps.
class SdlInputPumpTest : public testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<DeviceWindow>(Int2Pair(320, 240), ScreenMode::Windowed, 1.0f, 8192, 12288, 0, 0,
                                                 DeviceWindowSettings{}, nullptr);
        // Whatever the window's creation queued.
        window_->PumpInput(sink_);
        sink_ = RecordingSink{};
        // SDL keeps one modifier state for the whole process, so a Shift set by an earlier test
        // would otherwise show up here.
        SDL_SetModState(KMOD_NONE);
        // Presses of an earlier test would count towards this one's taps.
        ClickCounter::ResetForTesting();
    }
    void TearDown() override { window_->Dispose(); }

    // `x` and `y` are the place in the window, `dx` and `dy` the movement SDL reports with it.
    static void Motion(int32_t x, int32_t y, int32_t dx, int32_t dy) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.xrel = dx;
        event.motion.yrel = dy;
        SDL_PushEvent(&event);
    }
    static void Button(uint8_t button, bool down, int32_t x, int32_t y) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    // SDL gives finger positions as fractions of the window, so in this one (0.1, 0.5) is the
    // point (32, 120).
    static void Finger(uint32_t type, int64_t id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SDL_PushEvent(&event);
    }
    std::vector<PointerInput> Pointers(PointerEventKind kind) const {
        std::vector<PointerInput> found;
        for (const PointerInput& p : sink_.Pointers)
            if (p.Kind == kind) found.push_back(p);
        return found;
    }

    std::unique_ptr<DeviceWindow> window_;
    RecordingSink sink_;
};

TEST_F(SdlInputPumpTest, MotionsCoalesceIntoOneMoveAndAPressFlushesIt) {
    Motion(10, 10, 1, 1);
    Motion(12, 11, 2, 1);
    Motion(15, 20, 3, 9);
    window_->PumpInput(sink_);
    ASSERT_EQ(sink_.Pointers.size(), 1u);
    EXPECT_EQ(sink_.Pointers[0].Kind, PointerEventKind::Move);
    EXPECT_EQ(sink_.Pointers[0].Position, Int2Pair(15, 20));
    // The offset is that of the last motion, (3, 9), and not the sum of all three, (6, 11).
    EXPECT_EQ(sink_.Pointers[0].Offset, Int2Pair(3, 9));

    sink_ = RecordingSink{};
    Motion(1, 2, 1, 2);
    // The waiting move has to go out before the press. Merging it with the motion after the press
    // would put the button down at a place the pointer had not reached yet.
    Button(SDL_BUTTON_LEFT, true, 1, 2);
    Motion(3, 4, 2, 2);
    window_->PumpInput(sink_);
    ASSERT_EQ(sink_.Pointers.size(), 3u);
    EXPECT_EQ(sink_.Pointers[0].Position, Int2Pair(1, 2));
    EXPECT_EQ(sink_.Pointers[1].Kind, PointerEventKind::Down);
    EXPECT_EQ(sink_.Pointers[1].Buttons, PointerButtons::Left);
    EXPECT_EQ(sink_.Pointers[2].Kind, PointerEventKind::Move);
    EXPECT_EQ(sink_.Pointers[2].Buttons, PointerButtons::Left); // still held
    // Ends the press, so the test leaves no button held.
    Button(SDL_BUTTON_LEFT, false, 3, 4);
    window_->PumpInput(sink_);
}

TEST_F(SdlInputPumpTest, PressesAtOneSpotCountUpToThreeAndAnotherSpotRestarts) {
    for (int i = 0; i < 4; ++i) {
        Button(SDL_BUTTON_LEFT, true, 50, 50);
        Button(SDL_BUTTON_LEFT, false, 50, 50);
    }
    // Four pixels to the side is already another spot, so the count starts again at 1.
    Button(SDL_BUTTON_LEFT, true, 54, 50);
    Button(SDL_BUTTON_LEFT, false, 54, 50);
    window_->PumpInput(sink_);
    std::vector<int32_t> downs, ups;
    for (const PointerInput& p : Pointers(PointerEventKind::Down)) downs.push_back(p.TapCount);
    for (const PointerInput& p : Pointers(PointerEventKind::Up)) ups.push_back(p.TapCount);
    // The fourth press at one spot stays at 3.
    EXPECT_EQ(downs, (std::vector<int32_t>{1, 2, 3, 3, 1}));
    // A release carries the tap count of the press it belongs to.
    EXPECT_EQ(ups, downs);
}

TEST_F(SdlInputPumpTest, KeysCountPerModifiersAndSideButtonsBecomeKeys) {
    auto key = [](uint32_t type, SDL_Keycode sym) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = sym;
        SDL_PushEvent(&event);
    };
    key(SDL_KEYDOWN, SDLK_q);
    key(SDL_KEYUP, SDLK_q);
    key(SDL_KEYDOWN, SDLK_q);
    // The pump reads SDL's modifier state for the pass, so these events must be handled before
    // Shift is set below.
    window_->PumpInput(sink_);
    // The events pushed here carry no modifiers of their own, so Shift can reach the key only
    // through this state.
    SDL_SetModState(KMOD_LSHIFT);
    key(SDL_KEYDOWN, SDLK_q);
    window_->PumpInput(sink_);
    SDL_SetModState(KMOD_NONE);
    Button(SDL_BUTTON_X1, true, 0, 0);
    window_->PumpInput(sink_);

    ASSERT_EQ(sink_.Keys.size(), 5u);
    EXPECT_EQ(sink_.Keys[0].TapCount, 1);
    EXPECT_EQ(sink_.Keys[0].Character, u'q');
    EXPECT_EQ(sink_.Keys[1].Kind, KeyInputKind::Up);
    EXPECT_EQ(sink_.Keys[2].TapCount, 2);
    EXPECT_EQ(sink_.Keys[3].Modifiers, ModifierKeys::Shift);
    // Plain Q was pressed twice before, but Shift+Q is counted separately and starts at 1.
    EXPECT_EQ(sink_.Keys[3].TapCount, 1);
    EXPECT_EQ(sink_.Keys[4].KeyCode, Keycode::App1);
    // Side buttons arrive as keys without a character of their own, so a question mark fills the
    // place. They must not appear as pointer events as well.
    EXPECT_EQ(sink_.Keys[4].Character, u'?');
    EXPECT_TRUE(sink_.Pointers.empty());
}

// Control pressed and A pressed within one pass: the state read before the
// pass has no Control yet, the key event has it.
TEST_F(SdlInputPumpTest, AModifierPressedInTheSamePassAsTheKeyComesWithIt) {
    auto key = [](uint32_t type, SDL_Keycode sym, uint16_t mod) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = sym;
        event.key.keysym.mod = mod;
        SDL_PushEvent(&event);
    };
    // `SetUp` left SDL's modifier state empty and pushing an event does not change it, so Ctrl can
    // come only from the events themselves.
    key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL);
    key(SDL_KEYDOWN, SDLK_a, KMOD_LCTRL);
    key(SDL_KEYUP, SDLK_a, KMOD_LCTRL);
    key(SDL_KEYUP, SDLK_LCTRL, KMOD_NONE);
    key(SDL_KEYDOWN, SDLK_b, KMOD_NONE);
    window_->PumpInput(sink_);
    ASSERT_EQ(sink_.Keys.size(), 5u);
    EXPECT_EQ(sink_.Keys[1].KeyCode, Keycode::A);
    EXPECT_EQ(sink_.Keys[1].Modifiers, ModifierKeys::Ctrl);
    EXPECT_EQ(sink_.Keys[2].Modifiers, ModifierKeys::Ctrl);
    EXPECT_EQ(sink_.Keys[4].Modifiers, ModifierKeys::None) << "released before the next key";
}

TEST_F(SdlInputPumpTest, TextIsTakenUpToItsFirstZeroOrTheWholeField) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The letter h and a two-byte UTF-8 letter, to show that the bytes pass through unchanged.
    std::strcpy(event.text.text, "h\xC3\xA9");
    SDL_PushEvent(&event);
    // The same struct can be filled again because SDL copied the first event into its queue. Now
    // the field has no zero at all, so the reader has to stop at the field's size.
    std::memset(event.text.text, 'x', sizeof(event.text.text));
    SDL_PushEvent(&event);
    window_->PumpInput(sink_);
    ASSERT_EQ(sink_.Texts.size(), 2u);
    EXPECT_EQ(sink_.Texts[0], "h\xC3\xA9");
    EXPECT_EQ(sink_.Texts[1], std::string(sizeof(event.text.text), 'x'));
}

TEST_F(SdlInputPumpTest, ALockedPointerReportsItsPlaceAndTheUnscaledOffset) {
    // The lock position is an argument of `Pump`, so the test drives a pump of its own and uses
    // the window only for its sizes.
    SdlInputPump pump;
    Motion(103, 98, 9, 9);
    pump.Pump(*window_, sink_, Int2Pair(100, 100));
    ASSERT_EQ(sink_.Pointers.size(), 1u);
    EXPECT_EQ(sink_.Pointers[0].Position, Int2Pair(100, 100));
    // The offset is the distance from the locked place, 103 - 100 and 98 - 100. The movement of
    // (9, 9) in the event is not used.
    EXPECT_EQ(sink_.Pointers[0].Offset, Int2Pair(3, -2));
}

TEST(SdlInputPumpScaleTest, PositionsScaleByTheirUnitsAndRoundHalfAway) {
    struct Case {
        PointerScales Scales;
        Int2Pair In, Out;
    };
    // Halves go away from zero: at scale 2, 5 becomes 2.5 and then 3, and -5 becomes -3. With
    // equal window and surface sizes nothing is scaled. Points are first turned into pixels and
    // then into units: 7 * 2 / 2.5 = 5.6 gives 6. The last case shows that macOS positions are
    // treated as points even without a mobile build.
    const Case cases[] = {
        // Pixels in, a window scale of 2 with window size != surface size.
        {{{100, 50}, {200, 100}, 2.0f, 1.0f, PlatformKind::Unix, false}, {5, 7}, {3, 4}},
        {{{100, 50}, {200, 100}, 2.0f, 1.0f, PlatformKind::Unix, false}, {0, 7}, {0, 4}},
        {{{100, 50}, {200, 100}, 2.0f, 1.0f, PlatformKind::Unix, false}, {-5, -7}, {-3, -4}},
        {{{200, 100}, {200, 100}, 2.0f, 1.0f, PlatformKind::Unix, false}, {5, 7}, {5, 7}},
        // Points in (mobile build): scaled by pixels per point / per unit.
        {{{1092, 819}, {2732, 2048}, 2.5f, 2.0f, PlatformKind::Unix, true}, {5, 7}, {4, 6}},
        {{{1092, 819}, {2732, 2048}, 2.0f, 2.0f, PlatformKind::Unix, true}, {5, 7}, {5, 7}},
        {{{1092, 819}, {2732, 2048}, 4.0f, 2.0f, PlatformKind::MacOS, false}, {5, 7}, {3, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlInputPump::ToLogicalPosition(c.Scales, c.In.X, c.In.Y), c.Out)
            << c.In.X << "," << c.In.Y << " at " << c.Scales.PixelsPerUnit;
}

TEST(SdlInputPumpScaleTest, ModifiersAndButtonsMapToTheEngineFlags) {
    // The left and right variants of a modifier end in the same engine flag.
    EXPECT_EQ(SdlInputPump::ModifierKeysOf(KMOD_RSHIFT | KMOD_LCTRL), ModifierKeys::Shift | ModifierKeys::Ctrl);
    EXPECT_EQ(SdlInputPump::ModifierKeysOf(KMOD_RALT | KMOD_LGUI), ModifierKeys::Alt | ModifierKeys::Meta);
    EXPECT_EQ(SdlInputPump::ButtonOf(1), PointerButtons::Left);
    EXPECT_EQ(SdlInputPump::ButtonOf(2), PointerButtons::Middle);
    EXPECT_EQ(SdlInputPump::ButtonOf(3), PointerButtons::Right);
    // Button 4 is the first side button, which the pump reports as a key, so it has no pointer
    // flag.
    EXPECT_EQ(SdlInputPump::ButtonOf(4), PointerButtons::None);
}

TEST_F(SdlInputPumpTest, AfterAThreeFingerGestureTheNextTwoLiftsAreSwallowed) {
    Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f);
    Finger(SDL_FINGERDOWN, 2, 0.2f, 0.2f);
    Finger(SDL_FINGERDOWN, 3, 0.3f, 0.3f);
    // One finger of three has gone and two are still down. Their lifts belong to the old gesture
    // and must not turn into taps.
    Finger(SDL_FINGERUP, 2, 0.2f, 0.2f);
    window_->PumpInput(sink_);
    EXPECT_TRUE(window_->IsMobileBuild());
    sink_ = RecordingSink{};
    Finger(SDL_FINGERUP, 77, 0.1f, 0.1f); // any id
    Finger(SDL_FINGERUP, 1, 0.1f, 0.1f);
    window_->PumpInput(sink_);
    EXPECT_TRUE(sink_.Pointers.empty());
    // A new finger starts a one-finger touch, without a cancel.
    Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
    window_->PumpInput(sink_);
    EXPECT_TRUE(Pointers(PointerEventKind::Cancel).empty());
    ASSERT_EQ(sink_.Pointers.size(), 1u);
    // A finger that lands only moves the pointer. The press waits until the finger is dragged or
    // lifted, since a second finger could still make it a pan or a zoom.
    EXPECT_EQ(sink_.Pointers[0].Kind, PointerEventKind::Move);
    EXPECT_TRUE(TouchPressTracker::Active());
    // The lift of a finger that did not move is a tap.
    Finger(SDL_FINGERUP, 9, 0.5f, 0.5f);
    window_->PumpInput(sink_);
    // Both halves of the tap come at the lift. The sink was not emptied since the finger landed,
    // so its move is still in there too.
    ASSERT_EQ(Pointers(PointerEventKind::Down).size(), 1u);
    ASSERT_EQ(Pointers(PointerEventKind::Up).size(), 1u);
    EXPECT_FALSE(TouchPressTracker::Active());
}

TEST_F(SdlInputPumpTest, TheSuspendedSinkCancelsAnActiveTouchOnceAndIgnoresFingers) {
    Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f);
    window_->PumpInput(sink_);
    RecordingRoot root;
    SuspendedInputHandler suspended(root);
    // A second finger while input is suspended must neither start a gesture nor reach the root.
    Finger(SDL_FINGERDOWN, 2, 0.2f, 0.2f);
    window_->PumpInput(suspended);
    // The touch ended in the pass before, so this one must not send a second cancel.
    window_->PumpInput(suspended);
    ASSERT_EQ(root.Pointers.size(), 1u);
    EXPECT_EQ(root.Pointers[0].Kind, PointerEventKind::Cancel);
    EXPECT_FALSE(TouchPressTracker::Active());
}

TEST_F(SdlInputPumpTest, TwoFingersPanWithTheMiddleButtonAndZoomAsScrolls) {
    // 320 x 240: the fingers land at (32, 120) and (96, 120) and move 16
    // pixels right together.
    Finger(SDL_FINGERDOWN, 1, 0.1f, 0.5f);
    Finger(SDL_FINGERDOWN, 2, 0.3f, 0.5f);
    Finger(SDL_FINGERMOTION, 1, 0.15f, 0.5f);
    Finger(SDL_FINGERMOTION, 2, 0.35f, 0.5f);
    Finger(SDL_FINGERUP, 1, 0.15f, 0.5f);
    window_->PumpInput(sink_);
    EXPECT_FALSE(TouchPressTracker::Active());
    ASSERT_EQ(Pointers(PointerEventKind::Down).size(), 1u);
    EXPECT_EQ(Pointers(PointerEventKind::Down)[0].Buttons, PointerButtons::Middle);
    // The pan follows the point between the fingers: (32 + 96) / 2 = 64 at the start and (48 +
    // 112) / 2 = 80 at the end.
    EXPECT_EQ(Pointers(PointerEventKind::Down)[0].Position, Int2Pair(64, 120));
    ASSERT_EQ(Pointers(PointerEventKind::Up).size(), 1u);
    EXPECT_EQ(Pointers(PointerEventKind::Up)[0].Buttons, PointerButtons::Middle);
    EXPECT_EQ(Pointers(PointerEventKind::Up)[0].Position, Int2Pair(80, 120));
    // The second lift ends the touch completely, so the zoom below starts with no finger down.
    Finger(SDL_FINGERUP, 2, 0.35f, 0.5f);
    window_->PumpInput(sink_);

    // Moving apart by 16 pixels each: one zoom step, a scroll with the zoom
    // modifier.
    sink_ = RecordingSink{};
    // The fingers start at x = 128 and 192 and end at 112 and 208, so their distance grows from 64
    // to 96 while the middle returns to 160.
    Finger(SDL_FINGERDOWN, 3, 0.4f, 0.5f);
    Finger(SDL_FINGERDOWN, 4, 0.6f, 0.5f);
    Finger(SDL_FINGERMOTION, 3, 0.35f, 0.5f);
    Finger(SDL_FINGERMOTION, 4, 0.65f, 0.5f);
    window_->PumpInput(sink_);
    const std::vector<PointerInput> scrolls = Pointers(PointerEventKind::Scroll);
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(scrolls[0].Offset, Int2Pair(0, 1));
    EXPECT_EQ(scrolls[0].Position, Int2Pair(160, 120));
    EXPECT_EQ(scrolls[0].Modifiers, ModifierKeys::Ctrl);
    // After finger 3 alone has moved, the middle is at 152 for a moment. That must not start a
    // pan.
    EXPECT_TRUE(Pointers(PointerEventKind::Down).empty());
}

TEST_F(SdlInputPumpTest, AFingerDraggedPressesMovesAndReleasesTheLeftButton) {
    Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f);
    Finger(SDL_FINGERMOTION, 1, 0.5f, 0.1f);
    Finger(SDL_FINGERUP, 1, 0.5f, 0.1f);
    window_->PumpInput(sink_);
    ASSERT_EQ(Pointers(PointerEventKind::Down).size(), 1u);
    EXPECT_EQ(Pointers(PointerEventKind::Down)[0].Buttons, PointerButtons::Left);
    ASSERT_EQ(Pointers(PointerEventKind::Up).size(), 1u);
    // The release is at the finger's last place: 0.5 * 320 = 160 and 0.1 * 240 = 24.
    EXPECT_EQ(Pointers(PointerEventKind::Up)[0].Position, Int2Pair(160, 24));
    EXPECT_FALSE(TouchPressTracker::Active());
}

} // namespace SdlInputPumpTests
} // namespace Veltor::Platforms

namespace Veltor::Platforms {
namespace SdlInputPumpTests {

TEST_F(SdlInputPumpTest, FingersOutsideTheWindowAreDroppedAndTheLoopGoesOn) {
    // Neither value fits an integer, and converting such a float is undefined in C++, so these
    // fingers have to be dropped before any conversion. The mouse motion queued after them must
    // still arrive.
    Finger(SDL_FINGERDOWN, 1, std::nanf(""), 0.5f);
    Finger(SDL_FINGERDOWN, 2, 1e30f, 0.5f);
    Motion(7, 8, 1, 1);
    window_->PumpInput(sink_);
    ASSERT_EQ(sink_.Pointers.size(), 1u);
    EXPECT_EQ(sink_.Pointers[0].Position, Int2Pair(7, 8));
    EXPECT_FALSE(TouchPressTracker::Active());
}

TEST(SdlInputPumpScaleTest, ExtremePositionsStayInRange) {
    // A scale of 0.5 doubles the positions, which would carry both limits out of the 32-bit range.
    // The results have to stop at the limits and not wrap around.
    const PointerScales enlarging{{200, 100}, {100, 50}, 0.5f, 1.0f, PlatformKind::Unix, false};
    EXPECT_EQ(SdlInputPump::ToLogicalPosition(enlarging, INT32_MAX, INT32_MIN), Int2Pair(INT32_MAX, INT32_MIN));
}

} // namespace SdlInputPumpTests
} // namespace Veltor::Platforms
