#pragma once

#include "Veltor.Game/Primitives/Int2Pair.h"

struct SDL_Window;

namespace Veltor::Platforms {

// What the GL device needs of the window it renders into. The device window
// implements it; the sizes and the scale are read under the window's lock,
// since the device may run on another thread than the window's.
class GlDeviceWindow {
public:
    virtual SDL_Window* WindowHandle() const = 0;
    // The size the user interface lays out in, in its units.
    virtual Int2Pair LogicalSize() const = 0;
    // The drawable's size in pixels.
    virtual Int2Pair DrawableSize() const = 0;
    // Surface pixels per user-interface unit.
    virtual float PixelsPerUnit() const = 0;

protected:
    ~GlDeviceWindow() = default;
};

} // namespace Veltor::Platforms
