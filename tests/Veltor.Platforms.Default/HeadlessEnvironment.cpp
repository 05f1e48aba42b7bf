// Every window and GL test of this program runs headless: SDL's offscreen
// video driver (Mesa's OpenGL ES through EGL, no display server) and its
// silent audio driver, unless the caller chose others.

#include <cstdlib>

namespace {

struct HeadlessEnvironment {
    HeadlessEnvironment() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

// Set before main, so before SDL first reads them.
const HeadlessEnvironment headless;

} // namespace
