#pragma once

#include <cstdint>

namespace Veltor {

// The window mode asked of PlatformApi::CreateWindow. DesktopFullscreen is
// the graphics settings' default.
enum class ScreenMode : int32_t {
    Windowed = 0,
    Fullscreen = 1,
    DesktopFullscreen = 2,
};

} // namespace Veltor
