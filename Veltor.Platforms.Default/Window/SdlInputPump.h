#pragma once

// Drains SDL's event queue once per frame-loop pass and hands the events to
// the engine's input sink as its records: keys with their tap counts, text,
// pointer buttons, one coalesced Move per pass, wheel scrolls, and on the
// mobile build up to three fingers through the touch gesture recogniser.
// Focus, minimising and size changes update the window. Game thread only.

#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Input/ModifierKeys.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Input/GestureButtonLatch.h"
#include "Veltor.Game/Input/GestureOutput.h"
#include "Veltor.Game/Input/TouchGestureRecognizer.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <cstdint>
#include <optional>
#include <string>

union SDL_Event;

namespace Veltor {
class InputSink;
}

namespace Veltor::Platforms {

class DeviceWindow;

// The input settings the pump reads for touch. The two flags are the
// selectors of the gesture button latch: equal, pans use the middle button;
// different, the right one.
struct TouchInputSettings {
    bool SwapButtons = false;
    bool SecondFingerRight = false;
    // Added to the modifiers of a two-finger scroll, so that it zooms.
    ModifierKeys ZoomModifier = ModifierKeys::Ctrl;
};

// The window values that ToLogicalPosition scales by.
struct PointerScales {
    Int2Pair LogicalSize;
    Int2Pair DrawableSize;
    float PixelsPerUnit = 1.0f;
    float PixelsPerPoint = 1.0f;
    PlatformKind Platform = PlatformKind::Unix;
    bool MobileBuild = false;
};

class SdlInputPump {
public:
    static constexpr const char* InputChannel = "input";

    explicit SdlInputPump(TouchInputSettings settings = {}) : settings_(settings) {}

    // One pass over the queue. locked is the pointer position of relative
    // mouse mode.
    void Pump(DeviceWindow& window, InputSink& sink, std::optional<Int2Pair> locked);

    static ModifierKeys ModifierKeysOf(uint16_t sdlModifiers);
    static PointerButtons ButtonOf(uint8_t sdlButton);
    static Int2Pair ToLogicalPosition(const PointerScales& scales, int32_t x, int32_t y);
    static Int2Pair ToLogicalPosition(const DeviceWindow& window, int32_t x, int32_t y);
    static std::optional<std::string> ReadClipboard();
    static bool WriteClipboard(const std::string& text);

    void DispatchTouchActions(const GestureOutput& batch, InputSink& sink, ModifierKeys modifiers);
    void CancelTouches(InputSink& sink, ModifierKeys modifiers, const char* reason);

    bool WaitingForLift() const { return waitingForLift_; }

private:
    void HandleWindowEvent(DeviceWindow& window, InputSink& sink, const SDL_Event& event, ModifierKeys modifiers);
    void HandleFingerDown(const SDL_Event& event, Int2Pair position, InputSink& sink, ModifierKeys modifiers);
    void HandleFingerMotion(const SDL_Event& event, Int2Pair position, InputSink& sink, ModifierKeys modifiers);
    void HandleFingerUp(const SDL_Event& event, Int2Pair position, InputSink& sink, ModifierKeys modifiers);

    TouchInputSettings settings_;
    TouchGestureRecognizer recognizer_;
    int32_t mouseButtonsHeld_ = 0;
    int32_t touchButtonsHeld_ = 0;
    GestureButtonLatch touchButtonState_;
    bool firstFingerDown_ = false;
    bool secondFingerDown_ = false;
    bool thirdFingerDown_ = false;
    bool waitingForLift_ = false;
    int64_t firstFingerId_ = 0;
    int64_t secondFingerId_ = 0;
    int64_t thirdFingerId_ = 0;
    int64_t remainingFingerId_ = 0;
    int32_t remainingLifts_ = 0;
    bool loggedBadFinger_ = false;
};

} // namespace Veltor::Platforms
