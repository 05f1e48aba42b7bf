#pragma once

// The SDL window of the platform layer and the entry point of its events.
// It picks the GL profile the system supports (testing each candidate on a
// hidden window first), sets SDL's GL attributes for it, measures the
// window, drawable and scales, and makes the graphics context the engine
// draws through. Created, pumped and given cursors on one thread (the
// game thread); the size and scale getters are locked, since the render
// thread reads them while the game thread updates them.

#include "Veltor.Game/Platform/ScreenMode.h"
#include "Veltor.Game/Platform/WindowApi.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Platforms.Default/Gl/GlDeviceWindow.h"
#include "Veltor.Platforms.Default/OwnerThreadGuard.h"
#include "Veltor.Platforms.Default/Window/DeviceWindowSettings.h"
#include "Veltor.Platforms.Default/Window/GraphicsContextFactory.h"
#include "Veltor.Platforms.Default/Window/SdlInputPump.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct SDL_Window;

namespace Veltor::Platforms {

class DeviceWindow final : public WindowApi, public GlDeviceWindow, public OwnerThreadGuard {
public:
    // The GL profiles, shared with the GL entry points: 1 asks for no
    // context version, 2 is desktop OpenGL 3.2 core, 3 OpenGL ES 3.0. They
    // are tested in this order.
    static constexpr int32_t ProfileUnversioned = 1;
    static constexpr int32_t ProfileDesktopCore = 2;
    static constexpr int32_t ProfileEs3 = 3;
    static constexpr const char* GraphicsChannel = "graphics";

    // size (0, 0) takes the desktop mode's size. A glProfile the system does
    // not support (0, the default) takes the first one that passed. The
    // factory makes the graphics context (DefaultGraphicsContextFactory is
    // the platform's choice); none leaves the window without one
    // (GraphicsContext() then raises). InvalidOperationError when no GL
    // profile passes, after logging why each failed.
    DeviceWindow(Int2Pair size, ScreenMode mode, float scaleModifier, int32_t batchSize, int32_t indexCount,
                 int32_t displayIndex, int32_t glProfile, DeviceWindowSettings settings,
                 GraphicsContextFactory factory);
    ~DeviceWindow() override;
    DeviceWindow(const DeviceWindow&) = delete;
    DeviceWindow& operator=(const DeviceWindow&) = delete;

    GraphicsApi& GraphicsContext() override;

    SDL_Window* WindowHandle() const override;
    Int2Pair PointSize() const override;
    Int2Pair LogicalSize() const override;
    float PixelsPerPoint() const override;
    float PixelsPerUnit() const override;
    Int2Pair DrawableSize() const override;
    int32_t DisplayIndex() const override;
    int32_t NumberOfDisplays() const override;
    Int2Pair DisplayResolution() const override;
    int32_t GlApi() const override;
    std::vector<int32_t> UsableGlApis() const override;

    bool IsFocused() const override { return focused_.load(); }
    void SetFocused(bool focused) { focused_.store(focused); }
    bool IsSuspended() const override { return suspended_.load(); }
    void SetSuspended(bool suspended) { suspended_.store(suspended); }

    // One pass of the input pump over SDL's events (see SdlInputPump), then
    // the main-thread queue's tasks; a locked pointer is put back afterwards.
    void PumpInput(InputSink& sink) override;
    bool IsMobileBuild() const { return mobileBuild_; }

    EventHandlerId AddScaleChanged(ScaleChangedHandler handler) override;
    bool RemoveScaleChanged(EventHandlerId id) override;
    void SetUserScale(float scale) override;
    bool SetWindowSize(Int2Pair size) override;

    std::unique_ptr<CursorApi> MakeCursor(std::span<const uint8_t> rgbaPixels, Int2Pair size, Int2Pair hotspot,
                                          bool doubleSize) override;
    void ShowCursor(CursorApi* cursor) override;
    void LockPointer(bool locked) override;
    void ConfinePointer() override;
    void FreePointer() override;

    void SetTitle(const std::string& title) override;
    std::optional<std::string> ReadClipboard() override;
    bool WriteClipboard(const std::string& text) override;

    // For a window size event of the pump. On a desktop other than macOS the
    // window takes the size it was given (a window manager may resize it
    // unasked) and raises ScaleChanged when that differs from its own.
    void OnResized();
    // Takes the window and drawable sizes from SDL; measurements at or below
    // 0 are ignored. Raises no notification.
    void MeasureSizes();
    Int2Pair WindowSizeOf(SDL_Window* window) const;
    Int2Pair DrawableSizeOf(SDL_Window* window) const;

    // Once: the graphics context, the SDL window, then SDL video.
    void Dispose() override;

    // Every pixel (4 bytes) of a size.X x size.Y image becomes a 2 x 2 block.
    static std::vector<uint8_t> DoublePixels(std::span<const uint8_t> pixels, Int2Pair size);
    static void ApplyGlAttributes(int32_t profile);
    // Tests one profile on a hidden 1 x 1 window; false with the reasons
    // appended to errors.
    static bool ProbeGlApi(int32_t profile, std::vector<std::string>& errors);

private:
    // The point and drawable sizes SDL measures now; the scale stays.
    void FollowWindowSize();
    void DetectNativeScale(int32_t displayIndex);
    void RaiseScaleChanged(float oldNative, float oldWindow, float newNative, float newWindow);

    std::unique_ptr<GraphicsApi> graphicsContext_;
    mutable std::mutex sizeLock_;
    std::vector<int32_t> usableGlApis_;
    Event<float, float, float, float> scaleChanged_;
    SDL_Window* windowHandle_ = nullptr;
    SdlInputPump pump_;
    bool mobileBuild_ = true;
    std::function<Int2Pair(SDL_Window*)> queryWindowSize_;
    std::function<Int2Pair(SDL_Window*)> queryDrawableSize_;
    bool disposed_ = false;
    bool videoInitialised_ = false;
    Int2Pair pointSize_;
    Int2Pair drawableSize_;
    float pixelsPerPoint_ = 1.0f;
    std::optional<Int2Pair> lockedPointerPosition_;
    float userScale_ = 1.0f;
    int32_t glApi_ = 0;
    std::atomic<bool> focused_{false};
    std::atomic<bool> suspended_{false};
};

} // namespace Veltor::Platforms
