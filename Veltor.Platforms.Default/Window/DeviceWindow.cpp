/*
 * Owns the game's SDL window, the choice of GL profile and the graphics context that draws into
 * the window. The constructor probes the profiles, creates the window, settles sizes and scale,
 * and only then calls the context factory. sizeLock_ guards the sizes and scales; scale events are
 * raised after it is released, so handlers can read the new values. PumpInput handles events,
 * OnResized takes in new sizes, and Dispose releases the context, the window and SDL video in that
 * order. After a display loss the input, cursor, pointer and clipboard methods return before they
 * call SDL.
 */
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"

#include "Veltor.Game/Input/InputSink.h"
#include "Veltor.Game/Platform/GraphicsApi.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Platforms.Default/DisplayLossWatch.h"
#include "Veltor.Platforms.Default/MainThreadQueue.h"
#include "Veltor.Platforms.Default/Window/ColourCursor.h"
#include "Veltor.Platforms.Default/Window/DisplayScaleQuery.h"
#include "Veltor.Platforms.Default/Window/X11WindowProperty.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdlib>
#include <cstring>

namespace Veltor::Platforms {

namespace {

// The two values the window gives SDL hints.
constexpr const char* HintOff = "0";
constexpr const char* HintOn = "1";

// A fullscreen window must not minimise itself when it loses focus (a
// mobile application keeps its surface while in the background).
constexpr const char* MobileStartHint = SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS;
constexpr const char* DesktopFullscreenHint = SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS;
constexpr const char* MacFullscreenHint = SDL_HINT_VIDEO_MAC_FULLSCREEN_SPACES;
constexpr const char* MacAfterCreationHint = SDL_HINT_MAC_CTRL_CLICK_EMULATE_RIGHT_CLICK;
// Whether an ES context comes from the ES driver library instead of the
// desktop one.
constexpr const char* GlProfileHint = SDL_HINT_OPENGL_ES_DRIVER;

// Present in desktop contexts with framebuffer objects, absent from ES
// ones: an unversioned context needs it, and a context asked for as ES
// that has it is a desktop context in disguise.
constexpr const char* ProfileTestExtension = "GL_ARB_framebuffer_object";

constexpr const char* WindowTitle = "Veltor";
constexpr const char* ProbeTitle = "Veltor GL test";

// SDL's value for a centred position, with the display's index in the low bits: display 1 gives
// 0x2FFF0001.
constexpr int WindowPosCentredOnDisplay(int display) {
    return static_cast<int>(0x2FFF0000u | static_cast<unsigned>(display));
}

void LogGraphics(const std::string& line) { WriteLogLine(DeviceWindow::GraphicsChannel, line); }

} // namespace

DeviceWindow::DeviceWindow(Int2Pair size, ScreenMode mode, float scaleModifier, int32_t batchSize, int32_t indexCount,
                           int32_t displayIndex, int32_t glProfile, DeviceWindowSettings settings,
                           GraphicsContextFactory factory)
    : pump_(settings.Touch) {
    const PlatformKind platform = PlatformPaths::CurrentPlatform();
    mobileBuild_ = settings.MobileBuild;
    queryWindowSize_ = std::move(settings.QueryWindowSize);
    queryDrawableSize_ = std::move(settings.QueryDrawableSize);
    {
        std::lock_guard lock(sizeLock_);
        userScale_ = scaleModifier;
        if (mobileBuild_) {
            SDL_SetMainReady();
            SDL_SetHint(MobileStartHint, HintOff);
        }

        // Video starts before the profile tests, so that their own starts
        // and stops only count up and down: closing and reopening the
        // display between tests fails now and then on X11.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            LogGraphics(fmt::format("SDL video did not start: {}", SDL_GetError()));
        else
            videoInitialised_ = true;

        std::vector<std::string> errors;
        // The order is the preference, because the first profile that passes becomes the default
        // below.
        for (int32_t candidate : {ProfileUnversioned, ProfileDesktopCore, ProfileEs3})
            if (ProbeGlApi(candidate, errors)) usableGlApis_.push_back(candidate);
        if (usableGlApis_.empty()) {
            for (const std::string& error : errors) LogGraphics(error);
            // The destructor does not run when the constructor throws, so the video start has to
            // be undone here.
            if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw InvalidOperationError(
                "No OpenGL profile this system offers can draw the game (see the graphics log)");
        }
        glApi_ = usableGlApis_.front();
        // The requested profile wins only if its own probe passed. With the unversioned and ES3
        // profiles usable, a request for the desktop core profile ends with the unversioned one.
        for (int32_t usable : usableGlApis_)
            if (usable == glProfile) glApi_ = glProfile;

        // The last probe left the ES3 attributes in place. SDL reads the attributes when it
        // creates a GL window, so those of the chosen profile must be set again before that.
        ApplyGlAttributes(glApi_);
        LogGraphics(fmt::format("Using GL profile {}", glApi_));

        // An index that names no display, for instance that of a monitor since unplugged, falls
        // back to the first one.
        if (displayIndex < 0 || displayIndex >= SDL_GetNumVideoDisplays()) displayIndex = 0;
        SDL_DisplayMode desktop{};
        SDL_GetDesktopDisplayMode(displayIndex, &desktop);

        // Has to come before the window size is worked out, which multiplies by pixelsPerPoint_.
        DetectNativeScale(displayIndex);
        LogGraphics(fmt::format("Desktop resolution: {}x{}", desktop.w, desktop.h));

        // Only 0 x 0 asks for the desktop's resolution. Another size is multiplied by the native
        // scale and cut to whole numbers: 1280x720 at a scale of 1.5 becomes 1920x1080.
        if (size.X == 0 && size.Y == 0) {
            LogGraphics("No window size given: using the desktop resolution");
            pointSize_ = drawableSize_ = {desktop.w, desktop.h};
        } else {
            pointSize_ = drawableSize_ = {static_cast<int32_t>(static_cast<float>(size.X) * pixelsPerPoint_),
                                          static_cast<int32_t>(static_cast<float>(size.Y) * pixelsPerPoint_)};
        }
        LogGraphics(fmt::format("Window size: {}x{}", pointSize_.X, pointSize_.Y));

        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        // A desktop player may drag the window to any size; the layouts
        // follow it (OnResized).
        if (mobileBuild_)
            flags |= SDL_WINDOW_FULLSCREEN;
        else
            flags |= SDL_WINDOW_RESIZABLE;
        if (platform == PlatformKind::MacOS && mode == ScreenMode::Fullscreen) SDL_SetHint(MacFullscreenHint, HintOn);

        windowHandle_ = SDL_CreateWindow(WindowTitle, WindowPosCentredOnDisplay(displayIndex),
                                         WindowPosCentredOnDisplay(displayIndex), pointSize_.X, pointSize_.Y, flags);
    }
    // From here on a display that goes away ends the run in order.
    DisplayLossWatch::Watch(windowHandle_);
    // MeasureSizes takes the lock itself.
    MeasureSizes();
    // The theme variant is written as an X11 window property, so it needs both the variable and a
    // session that calls itself X11.
    if (platform == PlatformKind::Unix) {
        const char* session = std::getenv(X11WindowProperty::SessionTypeVariable);
        const char* variant = std::getenv(X11WindowProperty::ThemeVariantVariable);
        if (variant != nullptr && session != nullptr && std::strcmp(session, X11WindowProperty::SessionTypeX11) == 0)
            X11WindowProperty::Write(WindowHandle(), X11WindowProperty::ThemeVariantProperty,
                                     X11WindowProperty::TextType, variant);
    }
    {
        std::lock_guard lock(sizeLock_);
        if (platform == PlatformKind::MacOS) {
            drawableSize_ = DrawableSizeOf(windowHandle_);
            // On macOS the window is measured in points and the drawable in pixels: 2880 pixels
            // across 1440 points give a scale of 2. A zero width would divide by zero, so the old
            // scale is kept then.
            if (pointSize_.X != 0)
                pixelsPerPoint_ = static_cast<float>(drawableSize_.X) * 1.0f / static_cast<float>(pointSize_.X);
            SDL_SetHint(MacAfterCreationHint, HintOn);
        }
    }

    // The window has to exist by now, because both calls act on its handle.
    if (settings.LockMouseToWindow)
        ConfinePointer();
    else
        FreePointer();

    {
        std::lock_guard lock(sizeLock_);
        if (mode == ScreenMode::Fullscreen) {
            SDL_SetWindowFullscreen(windowHandle_, SDL_WINDOW_FULLSCREEN);
            if (platform == PlatformKind::MacOS) {
                // In real fullscreen on macOS one point is taken as one pixel, so both sizes and
                // the scale are set together.
                pointSize_ = drawableSize_ = WindowSizeOf(windowHandle_);
                pixelsPerPoint_ = 1.0f;
            }
        } else if (mode == ScreenMode::DesktopFullscreen) {
            // A bordered window would keep its decoration on some X11
            // window managers.
            if (platform == PlatformKind::Unix) SDL_SetWindowBordered(windowHandle_, SDL_FALSE);
            SDL_SetWindowFullscreen(windowHandle_, SDL_WINDOW_FULLSCREEN_DESKTOP);
            SDL_SetHint(DesktopFullscreenHint, HintOff);
            if (platform == PlatformKind::MacOS) {
                const auto [w, h] = WindowSizeOf(windowHandle_);
                // Taken over only when the height has changed; the test on w keeps the division
                // below valid.
                if (h != pointSize_.Y && w > 0) {
                    pointSize_ = {w, h};
                    drawableSize_ = DrawableSizeOf(windowHandle_);
                    pixelsPerPoint_ = static_cast<float>(drawableSize_.X) * 1.0f / static_cast<float>(w);
                    LogGraphics(fmt::format("Window resized to {}x{}", w, h));
                }
            }
        }
        LogGraphics(fmt::format("Pixels per point: {}", pixelsPerPoint_));
    }

    try {
        // The factory is given this window, so sizes, scale and screen mode are settled before it
        // runs. Without a factory there is no context, and GraphicsContext throws.
        if (factory) graphicsContext_ = factory(*this, batchSize, indexCount);
        // Measured again now that the context exists; outside mobile builds this returns at once.
        MeasureSizes();
        if (graphicsContext_) graphicsContext_->SetVerticalSync(settings.VerticalSync);
    } catch (...) {
        // Nothing else owns the SDL window yet.
        Dispose();
        throw;
    }
    // The engine draws its own cursor until a hardware one is selected.
    SDL_ShowCursor(SDL_DISABLE);
}

DeviceWindow::~DeviceWindow() {
    try {
        Dispose();
    } catch (const std::exception& e) {
        LogGraphics(fmt::format("Disposing the window failed: {}", e.what()));
    }
}

GraphicsApi& DeviceWindow::GraphicsContext() {
    if (!graphicsContext_) throw InvalidOperationError("The window has no graphics context");
    return *graphicsContext_;
}

SDL_Window* DeviceWindow::WindowHandle() const {
    std::lock_guard lock(sizeLock_);
    return windowHandle_;
}

Int2Pair DeviceWindow::PointSize() const {
    std::lock_guard lock(sizeLock_);
    return pointSize_;
}

Int2Pair DeviceWindow::LogicalSize() const {
    std::lock_guard lock(sizeLock_);
    return {static_cast<int32_t>(static_cast<float>(pointSize_.X) / userScale_),
            static_cast<int32_t>(static_cast<float>(pointSize_.Y) / userScale_)};
}

float DeviceWindow::PixelsPerPoint() const {
    std::lock_guard lock(sizeLock_);
    return pixelsPerPoint_;
}

// Both scales multiplied: a native scale of 2 and a user scale of 1.5 make 3 pixels per unit.
float DeviceWindow::PixelsPerUnit() const {
    std::lock_guard lock(sizeLock_);
    return pixelsPerPoint_ * userScale_;
}

Int2Pair DeviceWindow::DrawableSize() const {
    std::lock_guard lock(sizeLock_);
    return drawableSize_;
}

int32_t DeviceWindow::DisplayIndex() const { return SDL_GetWindowDisplayIndex(WindowHandle()); }

int32_t DeviceWindow::NumberOfDisplays() const { return SDL_GetNumVideoDisplays(); }

Int2Pair DeviceWindow::DisplayResolution() const {
    SDL_DisplayMode mode{};
    // A display the system cannot describe reports no size.
    if (SDL_GetCurrentDisplayMode(DisplayIndex(), &mode) != 0) return {0, 0};
    return {mode.w, mode.h};
}

int32_t DeviceWindow::GlApi() const {
    std::lock_guard lock(sizeLock_);
    return glApi_;
}

// Returns a copy, so the caller can go through it without holding the lock.
std::vector<int32_t> DeviceWindow::UsableGlApis() const {
    std::lock_guard lock(sizeLock_);
    return usableGlApis_;
}

void DeviceWindow::PumpInput(InputSink& sink) {
    CheckThread();
    // Xlib keeps its locks in disorder after a broken connection: a thread
    // that calls into it again may wait there for ever. Nothing more can
    // come from a lost display anyway.
    if (DisplayLossWatch::Lost()) {
        // The queue is drained on this path as well, so a lost display does not leave its entries
        // lying.
        MainThreadQueue::Shared().Drain();
        return;
    }
    std::optional<Int2Pair> locked;
    {
        std::lock_guard lock(sizeLock_);
        // Copied out so that the lock is not held during the pump, which is given this window and
        // may call its locking getters.
        locked = lockedPointerPosition_;
    }
    pump_.Pump(*this, sink, locked);
    MainThreadQueue::Shared().Drain();
    // Puts a locked pointer back after the events have been read, so that it does not wander off.
    // The copy from before the pump is used, so an unlock during the pump still gets this one last
    // warp.
    if (locked) SDL_WarpMouseInWindow(WindowHandle(), locked->X, locked->Y);
}

EventHandlerId DeviceWindow::AddScaleChanged(ScaleChangedHandler handler) {
    return scaleChanged_.Add(std::move(handler));
}

bool DeviceWindow::RemoveScaleChanged(EventHandlerId id) { return scaleChanged_.Remove(id); }

// The order is old native, old window, new native, new window, where the window scale is the
// native scale times the user's.
void DeviceWindow::RaiseScaleChanged(float oldNative, float oldWindow, float newNative, float newWindow) {
    scaleChanged_.Raise(oldNative, oldWindow, newNative, newWindow);
}

// Only the window scale changes: with a native scale of 2, going from 1 to 1.5 raises (2, 2, 2,
// 3). The event is raised even when the new scale equals the old one.
void DeviceWindow::SetUserScale(float scale) {
    float native = 0.0f, old = 0.0f;
    {
        std::lock_guard lock(sizeLock_);
        old = userScale_;
        userScale_ = scale;
        native = pixelsPerPoint_;
    }
    RaiseScaleChanged(native, native * old, native, native * scale);
}

// Takes the size in the same units as the constructor and multiplies it by the native scale, so
// 1280x720 at 1.5 asks SDL for 1920x1080. False means that nothing was asked for; true does not
// promise that the window system granted exactly this size.
bool DeviceWindow::SetWindowSize(Int2Pair size) {
    CheckThread();
    if (mobileBuild_ || DisplayLossWatch::Lost() || size.X <= 0 || size.Y <= 0) return false;
    SDL_Window* window = WindowHandle();
    // SDL's desktop fullscreen flag contains the plain fullscreen bit, so this one test refuses
    // both modes.
    if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) return false;
    const float scale = PixelsPerPoint();
    SDL_SetWindowSize(window, static_cast<int>(static_cast<float>(size.X) * scale),
                      static_cast<int>(static_cast<float>(size.Y) * scale));
    // Measured now, so that the next frame is drawn and laid out at the new
    // size; the window event that follows finds nothing changed.
    OnResized();
    return true;
}

// Takes one of three routes. A mobile build only measures and raises no event. Systems other than
// macOS follow the window's size and keep the native scale. On macOS the point size stays as it
// was and a changed drawable changes the scale.
void DeviceWindow::OnResized() {
    if (mobileBuild_) {
        MeasureSizes();
        return;
    }
    if (PlatformPaths::CurrentPlatform() != PlatformKind::MacOS) {
        FollowWindowSize();
        return;
    }
    const auto [dw, dh] = DrawableSizeOf(windowHandle_);
    float oldNative = 0.0f, newNative = 0.0f, scale = 0.0f;
    {
        std::lock_guard lock(sizeLock_);
        // Without this return each window event would raise a scale change, even when the drawable
        // is the same.
        if (dw == drawableSize_.X && dh == drawableSize_.Y) return;
        oldNative = pixelsPerPoint_;
        drawableSize_ = {dw, dh};
        // With 1440 points, a drawable that goes from 1440 to 2880 pixels moves the scale from 1
        // to 2.
        if (pointSize_.X != 0) pixelsPerPoint_ = static_cast<float>(dw) * 1.0f / static_cast<float>(pointSize_.X);
        newNative = pixelsPerPoint_;
        scale = userScale_;
    }
    RaiseScaleChanged(oldNative, oldNative * scale, newNative, newNative * scale);
}

void DeviceWindow::FollowWindowSize() {
    const Int2Pair size = WindowSizeOf(windowHandle_);
    const Int2Pair drawable = DrawableSizeOf(windowHandle_);
    // An empty size is ignored, so the last usable one stays in force.
    if (size.X <= 0 || size.Y <= 0 || drawable.X <= 0 || drawable.Y <= 0) return;
    float native = 0.0f, scale = 0.0f;
    {
        std::lock_guard lock(sizeLock_);
        if (size == pointSize_ && drawable == drawableSize_) return;
        // The window's sizes are pixels here, and the native scale is the
        // one measured at the start (the desktop's setting), which a new
        // size does not change.
        pointSize_ = size;
        drawableSize_ = drawable;
        native = pixelsPerPoint_;
        scale = userScale_;
    }
    LogGraphics(fmt::format("Window size: {}x{} ({}x{} pixels)", size.X, size.Y, drawable.X, drawable.Y));
    // Raised although the scale stays: the renderer sizes its buffers anew.
    RaiseScaleChanged(native, native * scale, native, native * scale);
}

// A query function from the settings takes the place of SDL's answer; DrawableSizeOf works the
// same way.
Int2Pair DeviceWindow::WindowSizeOf(SDL_Window* window) const {
    if (queryWindowSize_) return queryWindowSize_(window);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
}

Int2Pair DeviceWindow::DrawableSizeOf(SDL_Window* window) const {
    if (queryDrawableSize_) return queryDrawableSize_(window);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
}

// Works for mobile builds only. It takes sizeLock_ for the handle and again for the result, so it
// must be called without the lock held.
void DeviceWindow::MeasureSizes() {
    if (!mobileBuild_) return;
    SDL_Window* window = WindowHandle();
    if (window == nullptr) return;
    const auto [w, h] = WindowSizeOf(window);
    const auto [dw, dh] = DrawableSizeOf(window);
    // All four numbers must be positive before one is stored, which also keeps the division by w
    // valid. For example, 1200 pixels across 400 points give a scale of 3.
    if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0) return;
    std::lock_guard lock(sizeLock_);
    pointSize_ = {w, h};
    drawableSize_ = {dw, dh};
    pixelsPerPoint_ = static_cast<float>(dw) * 1.0f / static_cast<float>(w);
}

// Doubles an image by repeating each 4-byte pixel in a block of 2 x 2, without blending. Negative
// sides count as 0, so they go through only with an empty pixel span.
std::vector<uint8_t> DeviceWindow::DoublePixels(std::span<const uint8_t> pixels, Int2Pair size) {
    const std::size_t width = static_cast<std::size_t>(std::max(size.X, 0));
    const std::size_t height = static_cast<std::size_t>(std::max(size.Y, 0));
    if (pixels.size() != width * height * 4)
        throw ArgumentError(fmt::format("A {} x {} image has {} bytes of pixels, not {}", size.X, size.Y,
                                        width * height * 4, pixels.size()),
                            "pixels");
    // Twice the width and twice the height make four times the bytes: a 16 x 16 image grows from
    // 1024 to 4096, in rows of 128.
    std::vector<uint8_t> doubled(pixels.size() * 4);
    const std::size_t outRow = width * 2 * 4;
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            const uint8_t* source = pixels.data() + (y * width + x) * 4;
            // The pixel at (1, 0) lands in columns 2 and 3 of rows 0 and 1.
            for (std::size_t dy = 0; dy < 2; ++dy)
                for (std::size_t dx = 0; dx < 2; ++dx)
                    std::memcpy(doubled.data() + (2 * y + dy) * outRow + (2 * x + dx) * 4, source, 4);
        }
    }
    return doubled;
}

// Builds a cursor from its own copy of the pixels, doubled up to two times. A 32 x 32 image with
// its hotspot at (4, 4), a native scale of 2 and doubleSize set becomes 128 x 128 with the hotspot
// at (16, 16), except on macOS, where only doubleSize counts.
std::unique_ptr<CursorApi> DeviceWindow::MakeCursor(std::span<const uint8_t> rgbaPixels, Int2Pair size,
                                                    Int2Pair hotspot, bool doubleSize) {
    CheckThread();
    if (DisplayLossWatch::Lost()) return nullptr;
    std::vector<uint8_t> pixels(rgbaPixels.begin(), rgbaPixels.end());
    auto twice = [&] {
        // The pixels come first, because DoublePixels checks them against the size before it is
        // doubled.
        pixels = DoublePixels(pixels, size);
        size = {size.X * 2, size.Y * 2};
        hotspot = {hotspot.X * 2, hotspot.Y * 2};
    };
    // A scale of exactly 1.5 does not double the cursor.
    if (PlatformPaths::CurrentPlatform() != PlatformKind::MacOS && PixelsPerPoint() > 1.5f) twice();
    if (doubleSize) twice();
    auto cursor = std::make_unique<ColourCursor>(size, pixels, hotspot);
    // A cursor that SDL refused is dropped here, so the caller gets either null or one that can be
    // shown.
    if (cursor->Cursor() == nullptr) return nullptr;
    return cursor;
}

// Null, or a cursor of another class, hides the system's pointer. The window keeps no hold on the
// cursor, so the caller must keep it alive while it is shown.
void DeviceWindow::ShowCursor(CursorApi* cursor) {
    CheckThread();
    if (DisplayLossWatch::Lost()) return;
    if (auto* colour = dynamic_cast<ColourCursor*>(cursor)) {
        SDL_ShowCursor(SDL_ENABLE);
        SDL_SetCursor(colour->Cursor());
    } else {
        SDL_ShowCursor(SDL_DISABLE);
    }
}

// Locking only notes where the pointer is; PumpInput then moves it back there. Unlocking forgets
// the position and returns the pointer to it one last time. Locking twice replaces the noted
// position, and unlocking without a lock moves nothing.
void DeviceWindow::LockPointer(bool locked) {
    CheckThread();
    if (DisplayLossWatch::Lost()) return;
    if (locked) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        std::lock_guard lock(sizeLock_);
        lockedPointerPosition_ = Int2Pair(x, y);
        return;
    }
    std::optional<Int2Pair> position;
    {
        std::lock_guard lock(sizeLock_);
        // Taken and cleared under one lock, so the position is used for a single final warp.
        position = lockedPointerPosition_;
        lockedPointerPosition_.reset();
    }
    if (position) SDL_WarpMouseInWindow(windowHandle_, position->X, position->Y);
}

// Keeps the pointer inside the window but lets it move there, unlike LockPointer, which holds it
// in one place.
void DeviceWindow::ConfinePointer() {
    CheckThread();
    if (DisplayLossWatch::Lost()) return;
    SDL_SetWindowGrab(windowHandle_, SDL_TRUE);
}

void DeviceWindow::FreePointer() {
    CheckThread();
    if (DisplayLossWatch::Lost()) return;
    SDL_SetWindowGrab(windowHandle_, SDL_FALSE);
}

void DeviceWindow::SetTitle(const std::string& title) {
    CheckThread();
    if (DisplayLossWatch::Lost()) return;
    SDL_SetWindowTitle(windowHandle_, title.c_str());
}

std::optional<std::string> DeviceWindow::ReadClipboard() {
    CheckThread();
    if (DisplayLossWatch::Lost()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return std::nullopt;
    std::string result(text);
    // SDL allocated the text, so it goes back through SDL_free once it has been copied.
    SDL_free(text);
    return result;
}

bool DeviceWindow::WriteClipboard(const std::string& text) {
    CheckThread();
    if (DisplayLossWatch::Lost()) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

void DeviceWindow::Dispose() {
    if (disposed_) return;
    // Set before the work starts, so the destructor does not repeat it, even after a Dispose that
    // threw.
    disposed_ = true;
    std::exception_ptr failure;
    if (graphicsContext_) {
        // The context goes before the window it draws into. Its exception is held back until the
        // window and SDL video are released as well, and is rethrown at the end.
        try {
            graphicsContext_->Dispose();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    SDL_Window* window = nullptr;
    {
        std::lock_guard lock(sizeLock_);
        window = windowHandle_;
        // Cleared under the lock before the window is destroyed, so WindowHandle gives null from
        // here on and not a dead pointer.
        windowHandle_ = nullptr;
    }
    // On a lost display the window and the connection stay as they are
    // (see PumpInput); the process is ending and takes them along.
    DisplayLossWatch::Unwatch();
    if (window != nullptr && !DisplayLossWatch::Lost()) SDL_DestroyWindow(window);
    // Matches the constructor's own successful start; SDL counts the starts, so other users of
    // video keep theirs.
    if (videoInitialised_ && !DisplayLossWatch::Lost()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInitialised_ = false;
    if (failure) std::rethrow_exception(failure);
}

void DeviceWindow::ApplyGlAttributes(int32_t profile) {
    // Clears what an earlier call set. The unversioned profile sets no version of its own and
    // would otherwise inherit that of the profile tried before it.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // An alpha channel and a depth buffer in the drawable as well: copying
    // the drawable into an RGBA texture needs the alpha (ES refuses the
    // copy otherwise).
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_SetHint(GlProfileHint, profile == ProfileUnversioned ? HintOn : HintOff);
    // Desktop core asks for version 3.2 and ES for 3.0; the unversioned profile leaves the version
    // to SDL's defaults.
    if (profile == ProfileDesktopCore) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    } else if (profile == ProfileEs3) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    }
}

// Tries a profile with a hidden 1 x 1 window and a context made current on it. A failed step adds
// its reason to errors and releases what was made so far. The desktop core profile passes once its
// context is current; the other two must also pass the extension test.
bool DeviceWindow::ProbeGlApi(int32_t profile, std::vector<std::string>& errors) {
    // Each test starts and stops SDL video on its own. Only the video
    // subsystem is stopped: another part of the program may use the rest.
    bool initialised = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!initialised) {
        errors.push_back(fmt::format("{}: SDL video did not start: {}", profile, SDL_GetError()));
        SDL_ClearError();
    }
    // Undoes only a start that succeeded, which keeps SDL's count of starts balanced.
    auto quit = [&] {
        if (initialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    };
    ApplyGlAttributes(profile);
    // Clears old error text, so that a message below belongs to this probe.
    SDL_ClearError();

    SDL_Window* window = SDL_CreateWindow(ProbeTitle, 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        errors.push_back(fmt::format("{}: no test window: {}", profile, SDL_GetError()));
        SDL_ClearError();
        quit();
        return false;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr || SDL_GL_MakeCurrent(window, context) < 0) {
        errors.push_back(fmt::format("{}: no GL context: {}", profile, SDL_GetError()));
        SDL_ClearError();
        if (context != nullptr) SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        quit();
        return false;
    }

    bool passed = true;
    if (profile == ProfileUnversioned || profile == ProfileEs3) {
        // SDL can answer this only while a context is current, so the test stands before the
        // context is released.
        const bool present = SDL_GL_ExtensionSupported(ProfileTestExtension) == SDL_TRUE;
        if (profile == ProfileUnversioned && !present) {
            errors.push_back(fmt::format("{}: the context lacks {}", profile, ProfileTestExtension));
            passed = false;
        } else if (profile == ProfileEs3 && present) {
            errors.push_back(
                fmt::format("{}: the context has {}, so it is no ES context", profile, ProfileTestExtension));
            passed = false;
        }
    }
    // Taken down in the reverse order of creation: the context is released, then deleted, and the
    // window goes last.
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    quit();
    return passed;
}

// Finds the scale before there is a window. It writes pixelsPerPoint_ without locking, because the
// constructor already holds sizeLock_ when it calls this. When no source gives a value, the scale
// keeps the one it had.
void DeviceWindow::DetectNativeScale(int32_t displayIndex) {
    switch (PlatformPaths::CurrentPlatform()) {
    case PlatformKind::Windows: {
        // A usable value in the variable wins over what the display reports.
        if (std::optional<float> scale = ParseDisplayScale(std::getenv(DisplayScaleVariable))) {
            pixelsPerPoint_ = *scale;
            break;
        }
        float diagonal = 0.0f;
        // Windows counts 96 dots per inch as a scale of 1, so a display of 144 gives 1.5.
        if (SDL_GetDisplayDPI(displayIndex, &diagonal, nullptr, nullptr) == 0) pixelsPerPoint_ = diagonal / 96.0f;
        break;
    }
    case PlatformKind::Unix: {
        // The desktop's variable counts only when ours is not set at all.
        const char* text = std::getenv(DisplayScaleVariable);
        if (text == nullptr) text = std::getenv(DesktopScaleVariable);
        // If our variable is set but cannot be read as a scale, the desktop's variable is still
        // passed over, and the X resources are asked next.
        if (std::optional<float> scale = ParseDisplayScale(text)) {
            pixelsPerPoint_ = *scale;
            break;
        }
        if (std::optional<float> fromResources = QueryXResourceScale()) pixelsPerPoint_ = *fromResources;
        break;
    }
    default: break; // measured by MeasureSizes once the window exists
    }
}

} // namespace Veltor::Platforms
