#pragma once

#include <optional>
#include <string>
#include <string_view>

struct SDL_Window;

namespace Veltor::Platforms {

// Text properties of the X11 window behind an SDL window, for hints to the
// desktop that SDL has no call for. Xlib is loaded at run time (as SDL
// itself does), so nothing links to it.
class X11WindowProperty {
public:
    // Tells the desktop which theme variant ("dark", "light") to decorate
    // the window with, on an X11 session.
    static constexpr const char* SessionTypeVariable = "XDG_SESSION_TYPE";
    static constexpr const char* SessionTypeX11 = "x11";
    static constexpr const char* ThemeVariantVariable = "VELTOR_GTK_THEME_VARIANT";
    static constexpr const char* ThemeVariantProperty = "_GTK_THEME_VARIANT";
    static constexpr const char* TextType = "UTF8_STRING";

    // Replaces the property with the text and its terminating zero (8-bit
    // format). False when the window is not an X11 window or Xlib cannot
    // be loaded.
    static bool Write(SDL_Window* window, const char* property, const char* type, std::string_view text);
    // The property's bytes (without the trailing zero), or none.
    static std::optional<std::string> Read(SDL_Window* window, const char* property);
};

} // namespace Veltor::Platforms
