/*
 * Reads and writes text properties of the X11 window behind an SDL window, calling Xlib through
 * function pointers. Both methods first need the complete set of calls from Xlib() and then the
 * display and window handle from X11Window. If either is not available they give up without
 * touching anything.
 */
#include "Veltor.Platforms.Default/Window/X11WindowProperty.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <string>

namespace Veltor::Platforms {

namespace {

// The few Xlib calls used here, looked up in the library SDL's X11 driver
// has loaded already.
struct XlibCalls {
    Atom (*InternAtom)(Display*, const char*, int) = nullptr;
    int (*ChangeProperty)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int) = nullptr;
    int (*GetWindowProperty)(Display*, Window, Atom, long, long, int, Atom, Atom*, int*, unsigned long*, unsigned long*,
                             unsigned char**) = nullptr;
    int (*Free)(void*) = nullptr;
    int (*Flush)(Display*) = nullptr;
    // All or nothing: with one function missing, none of them is used.
    bool Loaded() const { return InternAtom && ChangeProperty && GetWindowProperty && Free && Flush; }
};

// The lookup runs once, at the first call, and its result is kept. A failed load is kept too and
// not tried again.
const XlibCalls& Xlib() {
    static const XlibCalls calls = [] {
        XlibCalls c;
        void* library = SDL_LoadObject("libX11.so.6"); // kept for the process's life
        if (library == nullptr) return c;
        c.InternAtom = reinterpret_cast<decltype(c.InternAtom)>(SDL_LoadFunction(library, "XInternAtom"));
        c.ChangeProperty = reinterpret_cast<decltype(c.ChangeProperty)>(SDL_LoadFunction(library, "XChangeProperty"));
        c.GetWindowProperty =
            reinterpret_cast<decltype(c.GetWindowProperty)>(SDL_LoadFunction(library, "XGetWindowProperty"));
        c.Free = reinterpret_cast<decltype(c.Free)>(SDL_LoadFunction(library, "XFree"));
        c.Flush = reinterpret_cast<decltype(c.Flush)>(SDL_LoadFunction(library, "XFlush"));
        return c;
    }();
    return calls;
}

bool X11Window(SDL_Window* window, Display*& display, Window& handle) {
    if (window == nullptr) return false;
    SDL_SysWMinfo info;
    // SDL compares this version with its own to know the layout of the struct, so it must be set
    // before the query.
    SDL_VERSION(&info.version);
    // On Wayland, for example, the query can succeed with another subsystem, whose union member
    // must not be read as X11.
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    handle = info.info.x11.window;
    return display != nullptr;
}

} // namespace

bool X11WindowProperty::Write(SDL_Window* window, const char* property, const char* type, std::string_view text) {
    Display* display = nullptr;
    Window handle = 0;
    const XlibCalls& x = Xlib();
    if (!x.Loaded() || !X11Window(window, display, handle)) return false;
    const Atom name = x.InternAtom(display, property, 0);
    const Atom kind = x.InternAtom(display, type, 0);
    const std::string bytes(text); // with its terminating zero
    // Format 8 makes the length a count of bytes: "dark" is sent as 5, with its zero.
    x.ChangeProperty(display, handle, name, kind, 8, PropModeReplace,
                     reinterpret_cast<const unsigned char*>(bytes.c_str()), static_cast<int>(bytes.size() + 1));
    // Xlib buffers requests; without the flush the change could wait until some later call sends
    // it.
    x.Flush(display);
    return true;
}

std::optional<std::string> X11WindowProperty::Read(SDL_Window* window, const char* property) {
    Display* display = nullptr;
    Window handle = 0;
    const XlibCalls& x = Xlib();
    if (!x.Loaded() || !X11Window(window, display, handle)) return std::nullopt;
    const Atom name = x.InternAtom(display, property, 0);
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // The length is in units of 32 bits, so 1024 reads at most 4096 bytes and a longer text is
    // cut. A property that does not exist succeeds with null data, which gives none.
    if (x.GetWindowProperty(display, handle, name, 0, 1024, 0, AnyPropertyType, &actualType, &format, &count,
                            &remaining, &data) != Success ||
        data == nullptr)
        return std::nullopt;
    std::string text(reinterpret_cast<const char*>(data), count);
    x.Free(data);
    // Drops one zero, the one Write adds: 5 bytes become "dark". A property holding just that zero
    // gives an empty text, not none.
    if (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

} // namespace Veltor::Platforms
