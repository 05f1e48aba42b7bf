/*
 * Turns SDL's queued events into the input records of an InputSink and keeps the held-button and
 * finger state that those records depend on. Pump reads the modifiers, drains the queue, then
 * gives the gesture recogniser the time and sends the last pending Move. Mouse and key events go
 * to the sink directly. Finger events first pass through the finger handlers, which track ids and
 * feed the recogniser, and what it returns becomes mouse records in DispatchTouchActions.
 * CancelTouches is the common reset for lost focus, minimising, a suspended sink and a new finger
 * after a gesture. Tap counts and the touch press live in static helpers, not in the pump.
 */
#include "Veltor.Platforms.Default/Window/SdlInputPump.h"

#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Game/Input/InputSink.h"
#include "Veltor.Game/Input/SuspendedInputHandler.h"
#include "Veltor.Game/Services/TouchPressTracker.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Platforms.Default/Window/ClickCounter.h"
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"

#include <SDL.h>
#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <cstring>

namespace Veltor::Platforms {

namespace {

// These texts finish the log line of CancelTouches, which is written only if a touch was in
// progress.
constexpr const char* ReasonSuspendedSink = "the window is suspended";
constexpr const char* ReasonFocusLost = "the window lost focus";
constexpr const char* ReasonMinimised = "the window was minimised";
constexpr const char* ReasonNewTouch = "a new finger landed after a gesture";

// SDL also makes mouse events out of touches and marks them with this id. On the mobile build Pump
// drops them, because the same touch already arrives as finger events and would otherwise count
// twice.
constexpr uint32_t TouchMouseId = SDL_TOUCH_MOUSEID;

// Scales and rounds to the nearest integer, halves away from zero, so that negative offsets mirror
// positive ones: factor 0.5 turns 3 into 1.5 + 0.5 = 2, and -3 into -1.5 - 0.5 = -2.
int32_t ScaleHalfAway(double factor, int32_t value) {
    const double scaled = std::trunc(factor * value + 0.5 * ((value > 0) - (value < 0)));
    // Scaled-up extremes (and a NaN factor) stay inside int32.
    if (!(scaled > static_cast<double>(INT32_MIN))) return scaled < 0.0 ? INT32_MIN : 0;
    // The limits are checked before the cast, since converting a double outside the range of int32
    // is undefined.
    if (scaled >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    return static_cast<int32_t>(scaled);
}

// buttons is a bit mask: the changed button for Down and Up, the held ones for a mouse Move, 0 for
// none.
PointerInput Record(PointerEventKind kind, int32_t buttons, Int2Pair position, Int2Pair offset, ModifierKeys modifiers,
                    int32_t taps) {
    return PointerInput{kind, static_cast<PointerButtons>(buttons), position, offset, modifiers, taps};
}

} // namespace

// Each KMOD mask covers the left and the right key, so either one sets the flag. Lock states such
// as Caps Lock are left out.
ModifierKeys SdlInputPump::ModifierKeysOf(uint16_t sdlModifiers) {
    int32_t result = 0;
    if (sdlModifiers & KMOD_SHIFT) result |= static_cast<int32_t>(ModifierKeys::Shift);
    if (sdlModifiers & KMOD_ALT) result |= static_cast<int32_t>(ModifierKeys::Alt);
    if (sdlModifiers & KMOD_CTRL) result |= static_cast<int32_t>(ModifierKeys::Ctrl);
    if (sdlModifiers & KMOD_GUI) result |= static_cast<int32_t>(ModifierKeys::Meta);
    return static_cast<ModifierKeys>(result);
}

// The side buttons also give None here; Pump sends those as keys instead.
PointerButtons SdlInputPump::ButtonOf(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return PointerButtons::Left;
    case SDL_BUTTON_MIDDLE: return PointerButtons::Middle;
    case SDL_BUTTON_RIGHT: return PointerButtons::Right;
    default: return PointerButtons::None;
    }
}

// Converts a point from SDL's window units to logical units. With 2 pixels per point and 1.5 per
// unit, the point 9 becomes 9 * 2 / 1.5 = 12. Where SDL reports pixels, 1.5 pixels per unit turn
// 100 into 66.67, rounded to 67. Relative motion goes through the same scaling, so nothing here
// may add an origin.
Int2Pair SdlInputPump::ToLogicalPosition(const PointerScales& s, int32_t x, int32_t y) {
    // SDL reports window points on macOS and on the mobile build (whose
    // pixels per point are measured from them), pixels elsewhere.
    const bool pointUnits = s.Platform == PlatformKind::MacOS || s.MobileBuild;
    double factor = 1.0;
    if (pointUnits) {
        // Equal scales return the input unchanged and skip the floating-point step.
        if (s.PixelsPerUnit == s.PixelsPerPoint) return {x, y};
        factor = static_cast<double>(s.PixelsPerPoint) / static_cast<double>(s.PixelsPerUnit);
    } else {
        if (s.LogicalSize == s.DrawableSize) return {x, y};
        factor = 1.0 / static_cast<double>(s.PixelsPerUnit);
    }
    return {ScaleHalfAway(factor, x), ScaleHalfAway(factor, y)};
}

// Reads the window's scales anew on each call, so a size or density change applies from the next
// event on.
Int2Pair SdlInputPump::ToLogicalPosition(const DeviceWindow& window, int32_t x, int32_t y) {
    return ToLogicalPosition(PointerScales{window.LogicalSize(), window.DrawableSize(), window.PixelsPerUnit(),
                                           window.PixelsPerPoint(), PlatformPaths::CurrentPlatform(),
                                           window.IsMobileBuild()},
                             x, y);
}

// SDL hands over a buffer that the caller owns, so the text is copied before SDL_free releases it.
std::optional<std::string> SdlInputPump::ReadClipboard() {
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return std::nullopt;
    std::string result(text);
    SDL_free(text);
    return result;
}

// Passed as a C string, so the text ends at its first zero byte.
bool SdlInputPump::WriteClipboard(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

// Runs one pass in a fixed order: modifiers, queue, gesture timing, pending Move. The modifiers
// are read once and serve the whole pass, except for keys, which add those of their own event.
void SdlInputPump::Pump(DeviceWindow& window, InputSink& sink, std::optional<Int2Pair> locked) {
    const ModifierKeys modifiers = ModifierKeysOf(static_cast<uint16_t>(SDL_GetModState()));
    sink.OnModifiersChanged(modifiers);
    // While the sink is the suspended handler, touches are cancelled at the start of each pass and
    // new finger events are dropped below. With no touch in progress the cancel writes no log
    // line, so repeated passes stay quiet.
    const bool suspendedSink = dynamic_cast<SuspendedInputHandler*>(&sink) != nullptr;
    if (suspendedSink) CancelTouches(sink, modifiers, ReasonSuspendedSink);

    const bool mobile = window.IsMobileBuild();
    const PlatformKind platform = PlatformPaths::CurrentPlatform();
    // Holds the newest mouse motion. A press or release of a main button sends it early; otherwise
    // it leaves at the end of the pass, after the keys, text and wheel steps of that pass.
    std::optional<PointerInput> pendingMove;
    auto flushMove = [&] {
        if (pendingMove) sink.OnMouseInput(*pendingMove);
        pendingMove.reset();
    };
    // In relative mouse mode the pointer stays at the locked point, whatever position the event
    // reports.
    auto position = [&](int32_t x, int32_t y) {
        return locked ? ToLogicalPosition(window, locked->X, locked->Y) : ToLogicalPosition(window, x, y);
    };
    // None for a position outside the window's 0..1 range (NaN included).
    auto fingerPosition = [&](const SDL_TouchFingerEvent& finger) -> std::optional<Int2Pair> {
        // Written as a negated range test because comparisons with NaN are false, which makes NaN
        // fail it too.
        if (!(finger.x >= 0.0f && finger.x <= 1.0f && finger.y >= 0.0f && finger.y <= 1.0f)) {
            // Logged once in the pump's lifetime, so that a stream of such events does not flood
            // the log.
            if (!loggedBadFinger_) WriteLogLine(InputChannel, "Dropped a touch event outside the window");
            loggedBadFinger_ = true;
            return std::nullopt;
        }
        const Int2Pair size = window.LogicalSize();
        // Without a size of at least 1 by 1 there is no pixel to map the finger to.
        if (size.X < 1 || size.Y < 1) return std::nullopt;
        return TouchGestureRecognizer::NormalizedToPixel(size, finger.x, finger.y);
    };

    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            // The mobile build ignores a quit event, and so does macOS while Command is held. In
            // the remaining cases it requests an exit with status 0.
            if (mobile) break;
            if (platform == PlatformKind::MacOS && HasModifier(modifiers, ModifierKeys::Meta)) break;
            EngineExitStatus::Set(0);
            break;
        case SDL_APP_WILLENTERBACKGROUND: window.SetSuspended(true); break;
        case SDL_APP_DIDENTERFOREGROUND: window.SetSuspended(false); break;
        case SDL_WINDOWEVENT: HandleWindowEvent(window, sink, event, modifiers); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            const int32_t key = event.key.keysym.sym;
            // The state read before the pass misses a modifier pressed in
            // the same pass as the key (Control and A in one quick chord);
            // the event has it.
            const ModifierKeys held = modifiers | ModifierKeysOf(event.key.keysym.mod);
            const int32_t taps = down ? ClickCounter::KeyDown(key, static_cast<int32_t>(held))
                                      : ClickCounter::KeyUp(key, static_cast<int32_t>(held));
            // The character is just the low 16 bits of the key code: 0x61 for the A key, but
            // 0x003A for F1, whose code is 0x4000003A. It is therefore no typed text; that arrives
            // through SDL_TEXTINPUT.
            KeyboardInput input{down ? KeyInputKind::Down : KeyInputKind::Up, static_cast<Keycode>(key), held, taps,
                                static_cast<char16_t>(key & 0xFFFF),          event.key.repeat != 0};
            // Alt+F4 on Windows ends the engine and is not passed on to the sink. The test uses
            // held, so it also works when Alt went down in this same pass.
            if (platform == PlatformKind::Windows && key == SDLK_F4 && HasModifier(held, ModifierKeys::Alt)) {
                EngineExitStatus::Set(0);
                break;
            }
            sink.OnKeyInput(input);
            break;
        }
        case SDL_TEXTINPUT: {
            char bytes[sizeof(event.text.text)];
            std::memcpy(bytes, event.text.text, sizeof(bytes));
            // The field need not end in a zero byte when the text fills it.
            const std::size_t length = strnlen(bytes, sizeof(bytes));
            // The view points into a local buffer, so a sink that keeps the text must copy it
            // during the call.
            sink.OnTextInput(std::string_view(bytes, length));
            break;
        }
        case SDL_MOUSEMOTION: {
            if (mobile && event.motion.which == TouchMouseId) break;
            const Int2Pair at = position(event.motion.x, event.motion.y);
            // While locked, the offset is the distance from the locked point: locked at (400,
            // 300), a motion to (410, 295) gives (10, -5). Otherwise it is SDL's own relative
            // motion, scaled like a position.
            const Int2Pair offset = locked ? Int2Pair(event.motion.x - locked->X, event.motion.y - locked->Y)
                                           : ToLogicalPosition(window, event.motion.xrel, event.motion.yrel);
            pendingMove =
                Record(PointerEventKind::Move, mouseButtonsHeld_ | touchButtonsHeld_, at, offset, modifiers, 0);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (mobile && event.button.which == TouchMouseId) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const uint8_t sdlButton = event.button.button;
            // SDL numbers left, middle and right consecutively as 1 to 3, so the range test
            // selects exactly these three.
            if (sdlButton >= SDL_BUTTON_LEFT && sdlButton <= SDL_BUTTON_RIGHT) {
                // The pending Move happened before this click, so it has to reach the sink first,
                // and with the buttons that were held at that time.
                flushMove();
                const int32_t button = static_cast<int32_t>(ButtonOf(sdlButton));
                // The mask is updated before the record goes out, so later Move and Scroll records
                // already show the new state.
                if (down)
                    mouseButtonsHeld_ |= button;
                else
                    mouseButtonsHeld_ &= ~button;
                const Int2Pair at = position(event.button.x, event.button.y);
                if (down)
                    sink.OnMouseInput(Record(PointerEventKind::Down, button, at, {}, modifiers,
                                             ClickCounter::MouseDown(sdlButton, at)));
                else
                    sink.OnMouseInput(
                        Record(PointerEventKind::Up, button, at, {}, modifiers, ClickCounter::MouseUp(sdlButton)));
            } else if (sdlButton == SDL_BUTTON_X1 || sdlButton == SDL_BUTTON_X2) {
                // The side buttons act as the keys APP1 and APP2, with tap counts of their own.
                // They never enter the held-button mask.
                const int32_t key = sdlButton == SDL_BUTTON_X1 ? SDLK_APP1 : SDLK_APP2;
                const int32_t taps = down ? ClickCounter::KeyDown(key, static_cast<int32_t>(modifiers))
                                          : ClickCounter::KeyUp(key, static_cast<int32_t>(modifiers));
                sink.OnKeyInput(KeyboardInput{down ? KeyInputKind::Down : KeyInputKind::Up, static_cast<Keycode>(key),
                                              modifiers, taps, u'?', false});
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (mobile && event.wheel.which == TouchMouseId) break;
            int x = 0, y = 0;
            // Scrolls at the current pointer position, even in relative mode, where the locked
            // point is not applied. Only vertical steps are passed on.
            SDL_GetMouseState(&x, &y);
            sink.OnMouseInput(Record(PointerEventKind::Scroll, mouseButtonsHeld_ | touchButtonsHeld_,
                                     ToLogicalPosition(window, x, y), {0, event.wheel.y}, modifiers, 0));
            break;
        }
        case SDL_FINGERDOWN:
            // Finger events count only on the mobile build; elsewhere touch works through the
            // mouse events SDL derives from it.
            if (!mobile || suspendedSink) break;
            if (std::optional<Int2Pair> at = fingerPosition(event.tfinger))
                HandleFingerDown(event, *at, sink, modifiers);
            break;
        case SDL_FINGERMOTION:
            if (!mobile || suspendedSink) break;
            if (std::optional<Int2Pair> at = fingerPosition(event.tfinger))
                HandleFingerMotion(event, *at, sink, modifiers);
            break;
        case SDL_FINGERUP:
            if (!mobile || suspendedSink) break;
            if (std::optional<Int2Pair> at = fingerPosition(event.tfinger)) HandleFingerUp(event, *at, sink, modifiers);
            break;
        default: break;
        }
    }
    // Gives the recogniser the time even when no finger event came, so it can produce actions from
    // waiting alone. The clock is the one the finger handlers use; the two must stay the same.
    if (mobile) DispatchTouchActions(recognizer_.Tick(SDL_GetTicks64()), sink, modifiers);
    flushMove();
}

void SdlInputPump::HandleWindowEvent(DeviceWindow& window, InputSink& sink, const SDL_Event& event,
                                     ModifierKeys modifiers) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The touches are cancelled before the window changes state, so the sink hears of the
        // cancel first.
        CancelTouches(sink, modifiers, ReasonFocusLost);
        // A button released while another window has the focus may never be reported here. Its bit
        // would then stay set in later Move and Scroll records.
        mouseButtonsHeld_ = 0;
        window.SetFocused(false);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: window.SetFocused(true); break;
    case SDL_WINDOWEVENT_MINIMIZED:
        if (window.IsMobileBuild()) CancelTouches(sink, modifiers, ReasonMinimised);
        mouseButtonsHeld_ = 0;
        window.SetSuspended(true);
        break;
    case SDL_WINDOWEVENT_RESTORED: window.SetSuspended(false); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: window.OnResized(); break;
    default: break;
    }
}

// Gives the finger the first free role. The flags build on each other: the third is set only with
// the second, and the second only with the first. A fourth finger matches no branch and is
// ignored.
void SdlInputPump::HandleFingerDown(const SDL_Event& event, Int2Pair position, InputSink& sink,
                                    ModifierKeys modifiers) {
    const int64_t id = event.tfinger.fingerId;
    const uint64_t now = SDL_GetTicks64();
    // The rest of an ended gesture is dropped and this finger starts afresh as the first. If A and
    // B scrolled, A lifted and C now lands, C leads, and later events of B match no id.
    if (waitingForLift_) CancelTouches(sink, modifiers, ReasonNewTouch);
    if (!firstFingerDown_) {
        firstFingerDown_ = true;
        firstFingerId_ = id;
        recognizer_.FirstFingerDown(position, now);
        // Moves the pointer under the finger with no button down. A press follows only when the
        // recogniser reports one through DispatchTouchActions.
        sink.OnMouseInput(Record(PointerEventKind::Move, 0, position, {}, modifiers, 0));
        TouchPressTracker::SetActive(true);
        TouchPressTracker::SetPosition(position);
    } else if (!secondFingerDown_ && id != firstFingerId_) {
        // With a second finger this is no longer a single press, so the tracker ends before the
        // recogniser sees the new finger.
        TouchPressTracker::End();
        secondFingerDown_ = true;
        secondFingerId_ = id;
        DispatchTouchActions(recognizer_.SecondFingerDown(position, now), sink, modifiers);
    } else if (secondFingerDown_ && !thirdFingerDown_ && id != firstFingerId_ && id != secondFingerId_) {
        TouchPressTracker::End();
        thirdFingerDown_ = true;
        thirdFingerId_ = id;
        DispatchTouchActions(recognizer_.ThirdFingerDown(position), sink, modifiers);
    }
}

void SdlInputPump::HandleFingerMotion(const SDL_Event& event, Int2Pair position, InputSink& sink,
                                      ModifierKeys modifiers) {
    // Fingers still resting on the screen after a gesture must not move the pointer.
    if (waitingForLift_) return;
    const int64_t id = event.tfinger.fingerId;
    // The highest finger count is tested first, because with three fingers down the flags of the
    // first and second are set as well.
    if (thirdFingerDown_) {
        if (id == firstFingerId_)
            DispatchTouchActions(recognizer_.ThreeFingerMoveFirst(position), sink, modifiers);
        else if (id == secondFingerId_)
            DispatchTouchActions(recognizer_.ThreeFingerMoveSecond(position), sink, modifiers);
        else if (id == thirdFingerId_)
            DispatchTouchActions(recognizer_.ThreeFingerMoveThird(position), sink, modifiers);
    } else if (secondFingerDown_) {
        if (id == firstFingerId_)
            DispatchTouchActions(recognizer_.TwoFingerMoveFirst(position, SDL_GetTicks64()), sink, modifiers);
        else if (id == secondFingerId_)
            DispatchTouchActions(recognizer_.TwoFingerMoveSecond(position, SDL_GetTicks64()), sink, modifiers);
    } else if (firstFingerDown_ && id == firstFingerId_) {
        TouchPressTracker::Move(position);
        sink.OnMouseInput(Record(PointerEventKind::Move, 0, position, {}, modifiers, 0));
        DispatchTouchActions(recognizer_.FirstFingerMove(position), sink, modifiers);
    }
}

// The first lift of a tracked finger ends the whole gesture. The fingers that remain are then
// waited for, so that their own lifts do not read as taps.
void SdlInputPump::HandleFingerUp(const SDL_Event& event, Int2Pair position, InputSink& sink, ModifierKeys modifiers) {
    const int64_t id = event.tfinger.fingerId;
    if (waitingForLift_) {
        // After three fingers two lifts are awaited, whichever fingers they come from: 2 to 1,
        // then 1 to 0, which ends the wait. After two fingers the count is 0 and only the
        // remembered id ends it.
        if (remainingLifts_ > 0) {
            if (--remainingLifts_ == 0) waitingForLift_ = false;
        } else if (id == remainingFingerId_) {
            waitingForLift_ = false;
        }
        return;
    }
    if (thirdFingerDown_ && (id == firstFingerId_ || id == secondFingerId_ || id == thirdFingerId_)) {
        DispatchTouchActions(recognizer_.ThreeFingerUp(), sink, modifiers);
        waitingForLift_ = true;
        remainingFingerId_ = 0;
        remainingLifts_ = 2;
        firstFingerDown_ = secondFingerDown_ = thirdFingerDown_ = false;
    } else if (secondFingerDown_ && !thirdFingerDown_ && (id == firstFingerId_ || id == secondFingerId_)) {
        DispatchTouchActions(recognizer_.TwoFingerUp(), sink, modifiers);
        waitingForLift_ = true;
        // The finger to wait for is the one that did not lift, so this must be chosen before the
        // ids are used again.
        remainingFingerId_ = id == firstFingerId_ ? secondFingerId_ : firstFingerId_;
        firstFingerDown_ = secondFingerDown_ = false;
    } else if (firstFingerDown_ && !secondFingerDown_ && id == firstFingerId_) {
        TouchPressTracker::End();
        DispatchTouchActions(recognizer_.FirstFingerUp(position), sink, modifiers);
        firstFingerDown_ = false;
    }
}

// Replays the recogniser's actions, in order, as mouse records. touchButtonsHeld_ changes before
// each press or release is sent, and mouse motions and wheel steps report it together with the
// real buttons.
void SdlInputPump::DispatchTouchActions(const GestureOutput& batch, InputSink& sink, ModifierKeys modifiers) {
    for (const SyntheticPointerEvent& entry : batch) {
        const int32_t code = static_cast<int32_t>(entry.Kind);
        // Values outside 1 to 10 are skipped before they can reach the button latch.
        if (code < 1 || code > 10) continue;
        const int32_t button =
            static_cast<int32_t>(touchButtonState_.Resolve(entry.Kind, static_cast<uint8_t>(settings_.SwapButtons),
                                                           static_cast<uint8_t>(settings_.SecondFingerRight)));
        // Puts the pointer at the spot without a button, so the sink knows what lies under it
        // before the Down arrives.
        auto moveFirst = [&] {
            sink.OnMouseInput(Record(PointerEventKind::Move, 0, entry.Position, {}, modifiers, 0));
        };
        auto send = [&](PointerEventKind kind, ModifierKeys mods, int32_t taps) {
            sink.OnMouseInput(Record(kind, button, entry.Position, entry.Delta, mods, taps));
        };
        switch (entry.Kind) {
        case TouchAction::PrimaryPress:
            moveFirst();
            touchButtonsHeld_ |= button;
            // Taps are counted on the left button, whichever button the settings resolve to, so
            // swapping the buttons leaves the tap count alone. The release below must use the same
            // one.
            send(PointerEventKind::Down, modifiers, ClickCounter::MouseDown(SDL_BUTTON_LEFT, entry.Position));
            break;
        case TouchAction::PrimaryDrag:
        case TouchAction::PanMove: send(PointerEventKind::Move, modifiers, 0); break;
        case TouchAction::PrimaryRelease:
            touchButtonsHeld_ &= ~button;
            send(PointerEventKind::Up, modifiers, ClickCounter::MouseUp(SDL_BUTTON_LEFT));
            break;
        case TouchAction::PrimaryCancel:
            // The count is reset so that a cancelled press does not add to the taps of a later
            // one.
            ClickCounter::ResetButton(SDL_BUTTON_LEFT);
            touchButtonsHeld_ &= ~button;
            send(PointerEventKind::Cancel, modifiers, 0);
            break;
        case TouchAction::SecondaryPress:
        case TouchAction::PanStart:
            moveFirst();
            touchButtonsHeld_ |= button;
            send(PointerEventKind::Down, modifiers, 0);
            break;
        case TouchAction::SecondaryRelease:
        case TouchAction::PanEnd:
            touchButtonsHeld_ &= ~button;
            send(PointerEventKind::Up, modifiers, 0);
            break;
        // The zoom modifier is added to this record alone; the modifiers reported through
        // OnModifiersChanged stay as they are.
        case TouchAction::ZoomStep: send(PointerEventKind::Scroll, modifiers | settings_.ZoomModifier, 0); break;
        default: break;
        }
    }
}

// Ends all touch input and returns the finger state to its start values; real mouse buttons are
// untouched. It may be called with no finger down, and then sends no Cancel of its own and logs
// nothing.
void SdlInputPump::CancelTouches(InputSink& sink, ModifierKeys modifiers, const char* reason) {
    // Has to be read before the flags are cleared below. Waiting for a lift counts as active too.
    const bool active = firstFingerDown_ || secondFingerDown_ || thirdFingerDown_ || waitingForLift_;
    TouchPressTracker::End();
    // Runs while the held mask and the latch still have their state, since the actions returned by
    // the recogniser need both to release the right button. Clearing them first would lose it.
    DispatchTouchActions(recognizer_.Cancel(), sink, modifiers);
    if (active) sink.OnMouseInput(Record(PointerEventKind::Cancel, 0, {}, {}, modifiers, 0));
    touchButtonsHeld_ = 0;
    touchButtonState_.Clear();
    firstFingerDown_ = secondFingerDown_ = thirdFingerDown_ = false;
    firstFingerId_ = secondFingerId_ = thirdFingerId_ = 0;
    waitingForLift_ = false;
    remainingFingerId_ = 0;
    remainingLifts_ = 0;
    if (active) WriteLogLine(InputChannel, fmt::format("Touches cancelled: {}", reason));
}

} // namespace Veltor::Platforms
