#pragma once

// The platform window: its graphics context, its sizes and scales, input,
// cursors and clipboard. Made by PlatformApi::CreateWindow and kept by the
// renderer for the whole run. Input, cursor, title, grab and clipboard
// calls belong to the thread that created the window; the size and scale
// getters may be read from any thread.

#include "Veltor.Game/Platform/CursorApi.h"
#include "Veltor.Game/Platform/ScaleChangedHandler.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Support/Event.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Veltor {

class GraphicsApi;
class InputSink;

class WindowApi {
public:
    virtual ~WindowApi() = default;

    virtual GraphicsApi& GraphicsContext() = 0;

    // The window size in window points.
    virtual Int2Pair PointSize() const = 0;
    // The size the user interface lays out in: PointSize / the user scale.
    virtual Int2Pair LogicalSize() const = 0;
    // Surface pixels per window point (the native scale).
    virtual float PixelsPerPoint() const = 0;
    // Surface pixels per user-interface unit (the window scale).
    virtual float PixelsPerUnit() const = 0;
    // The drawable size in pixels, the base of the screen buffer.
    virtual Int2Pair DrawableSize() const = 0;
    virtual int32_t DisplayIndex() const = 0;
    virtual int32_t NumberOfDisplays() const = 0;
    // The pixel size of the current mode of the display the window is on.
    virtual Int2Pair DisplayResolution() const = 0;
    // The GL profile in use and the ones the start-up test passed.
    virtual int32_t GlApi() const = 0;
    virtual std::vector<int32_t> UsableGlApis() const = 0;

    virtual bool IsFocused() const = 0;
    // True while the application is in the background: the frame loop
    // renders nothing and pumps input into a do-nothing sink.
    virtual bool IsSuspended() const = 0;

    // Delivers the pending events to sink, in order.
    virtual void PumpInput(InputSink& sink) = 0;

    virtual EventHandlerId AddScaleChanged(ScaleChangedHandler handler) = 0;
    virtual bool RemoveScaleChanged(EventHandlerId id) = 0;
    // The user scale factor (graphics settings); raises the scale change.
    virtual void SetUserScale(float scale) = 0;
    // Gives a window (not a full-screen one) this size in window points, as
    // a window manager would; false where the platform cannot (a mobile
    // screen, a full-screen window, no window at all). The layouts follow
    // through the scale change the new size raises.
    virtual bool SetWindowSize(Int2Pair size) {
        (void)size;
        return false;
    }

    // A cursor from size.X x size.Y RGBA pixels, or null when the platform
    // refuses one (the caller then draws the cursor itself). doubleSize
    // doubles it once more on top of the native scale.
    virtual std::unique_ptr<CursorApi> MakeCursor(std::span<const uint8_t> rgbaPixels, Int2Pair size, Int2Pair hotspot,
                                                  bool doubleSize) = 0;
    // Shows the cursor, or hides the hardware cursor for null.
    virtual void ShowCursor(CursorApi* cursor) = 0;
    // While locked, pointer motion is relative and the pointer stays put.
    virtual void LockPointer(bool locked) = 0;
    virtual void ConfinePointer() = 0;
    virtual void FreePointer() = 0;

    virtual void SetTitle(const std::string& title) = 0;
    virtual std::optional<std::string> ReadClipboard() = 0;
    virtual bool WriteClipboard(const std::string& text) = 0;

    virtual void Dispose() = 0;
};

} // namespace Veltor
