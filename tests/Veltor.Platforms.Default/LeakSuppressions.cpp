// The GL contexts of the windows and devices these tests make live until the
// process ends (a device never deletes its context), and the GL driver and
// SDL keep what they allocated for them (on X11, D-Bus and the X libraries
// as well). The leak checker of the sanitizer build would report all of
// that; these suppressions leave it reporting the engine's own leaks. The
// driver's and X's libraries are pinned in memory, since SDL unloads them
// with the last window and the checker could not name them afterwards. The
// program links this file too in sanitizer builds.

#include <initializer_list>

#include <dlfcn.h>

namespace {

struct PinnedGlLibraries {
    PinnedGlLibraries() {
        for (const char* library :
             {"libglapi.so.0", "libEGL.so.1", "libEGL_mesa.so.0", "libGLESv2.so.2", "libGL.so.1", "libGLX_mesa.so.0",
              "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libX11.so.6", "libXext.so.6", "libXcursor.so.1",
              "libXi.so.6", "libXrandr.so.2", "libXss.so.1", "libXfixes.so.3", "libxkbcommon.so.0"})
            dlopen(library, RTLD_LAZY | RTLD_GLOBAL | RTLD_NODELETE); // missing ones are no matter
    }
};

const PinnedGlLibraries pinned;

} // namespace

// The count of suppressed leaks would follow the program's own output on
// stderr at every exit, which is what its users and tests read.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libglapi.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libdrm\n"
           "leak:libLLVM\n"
           "leak:libSDL2\n"
           "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libxkbcommon.so\n"
           // The fuzzy-logic library's rule parser, on a rule it refuses.
           "leak:fl::Antecedent::load\n";
}
