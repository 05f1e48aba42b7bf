#pragma once

// One current interface style for every screen, and the keys built from
// it. A style is a short suffix; panels select the style that belongs to a
// name (the faction or side a screen shows, configured in the interface
// values under FactionStylePrefix or SidePrefix followed by the name) and
// then build image and value keys as a fixed prefix followed by the
// style, so that one screen definition shows differently styled artwork.
// Any text that is none of the three known styles counts as the default.
//
// Game thread only: the style is one static value.

#include <string>
#include <string_view>

namespace Veltor::Common {

class StyledNameKeys {
public:
    static constexpr std::string_view DefaultStyle = "common";
    static constexpr std::string_view NorthStyle = "north";
    static constexpr std::string_view SouthStyle = "south";
    // Where the interface values configure the style of a name: first
    // under FactionStylePrefix + name, then under SideStylePrefix + name.
    static constexpr std::string_view FactionStylePrefix = "FactionStyle-";
    static constexpr std::string_view SideStylePrefix = "SideStyle-";
    // The prefixes of the key builders.
    static constexpr std::string_view PanelPrefix = "panel-";
    static constexpr std::string_view ChromePrefix = "chrome-";
    static constexpr std::string_view ButtonPrefix = "button-";
    static constexpr std::string_view PressedButtonPrefix = "button-pressed-";
    static constexpr std::string_view ScrollBarPrefix = "scrollbar-";
    static constexpr std::string_view TooltipPrefix = "tooltip-";

    StyledNameKeys() = delete;

    static const std::string& CurrentStyle() noexcept;
    // The default style for an empty name or one configured under neither
    // prefix; otherwise the configured text, normalised.
    static std::string StyleForName(std::string_view name);
    static std::string StyleFor(std::string_view name, bool forceDefault);
    // Sets the style of the name (or the default when forced); the stored
    // style.
    static const std::string& SelectFor(std::string_view name, bool forceDefault);
    // Stores the normalised style; the stored style.
    static const std::string& SetStyle(std::string_view style);
    static void ResetStyle();
    // The style when it is one of the three known ones (exact comparison),
    // else the default.
    static std::string_view Normalize(std::string_view style) noexcept;

    // Each prefix followed by the normalised style.
    static std::string KeyA(std::string_view style);
    static std::string Compose(std::string_view style);
    // ButtonPrefix, or PressedButtonPrefix with the flag.
    static std::string KeyC(std::string_view style, bool flag);
    static std::string KeyD(std::string_view style);
    static std::string KeyE(std::string_view style);
};

} // namespace Veltor::Common
