#pragma once

// The platform backends this layer offers the start-up, by platform name.
// "Default" is the SDL platform (PlatformService): a window wherever SDL
// finds a video driver (a display, or the offscreen driver when headless),
// the system's audio output, FreeType fonts. Where it cannot open its
// window the start-up logs why and falls back to the built-in headless
// platform.

#include <memory>
#include <string_view>

namespace Veltor {
class PlatformApi;
}

namespace Veltor::Platforms {

class PlatformBackends {
public:
    static constexpr std::string_view DefaultName = "Default";

    // The backend of that name, or null when this layer has none of it (the
    // start-up then tries its own).
    static std::unique_ptr<PlatformApi> Create(std::string_view name);
};

} // namespace Veltor::Platforms
