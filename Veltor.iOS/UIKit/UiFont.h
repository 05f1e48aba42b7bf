#pragma once

// A font of the view model: either the preferred font of a text style
// ("headline", "body", "subheadline", "title1") or a named font of a size.

#include <string>

namespace Veltor::iOS {

struct UiFont {
    std::string TextStyle;
    std::string Name;
    double Size = 0.0;

    static UiFont Preferred(std::string textStyle) { return {std::move(textStyle), {}, 0.0}; }
    // The named fonts this system has; a font it lacks gives no font.
    static bool IsAvailable(const std::string& name) { return name == "Menlo-Regular" || name == "Courier"; }
    static UiFont Named(std::string name, double size) { return {{}, std::move(name), size}; }
    static UiFont MonospacedSystem(double size) { return {{}, "system-monospaced", size}; }
    friend bool operator==(const UiFont&, const UiFont&) = default;
};

} // namespace Veltor::iOS
