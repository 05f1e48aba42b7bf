#pragma once

#include "Veltor.Game/Primitives/Int2Pair.h"

#include <SDL.h>

namespace Veltor::Platforms::Testing {

// Which GL a test window asks for.
enum class GlTestProfile { Es3, DesktopCore };

// A hidden SDL window with the GL attributes of a profile, on the headless
// (offscreen) video driver the tests run under. Each window holds SDL's
// video up while it lives, so that tests after it find video as they would
// alone (some check that a window of theirs starts and stops it).
class GlTestWindow {
public:
    explicit GlTestWindow(GlTestProfile profile, Int2Pair size = {64, 32});
    ~GlTestWindow();
    GlTestWindow(const GlTestWindow&) = delete;
    GlTestWindow& operator=(const GlTestWindow&) = delete;

    SDL_Window* Handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
};

// A GL context on a test window, current on the calling thread while it
// lives.
class GlTestContext {
public:
    explicit GlTestContext(GlTestProfile profile);
    ~GlTestContext();
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    SDL_Window* Window() const { return window_.Handle(); }

private:
    GlTestWindow window_;
    SDL_GLContext context_ = nullptr;
};

} // namespace Veltor::Platforms::Testing
