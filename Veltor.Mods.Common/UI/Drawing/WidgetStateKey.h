#pragma once

// The state of a control that picks its images: disabled, pressed, hover,
// focused and highlighted. Controls build one per draw and ask their state
// sprite cache with it, which looks the images up again only when it
// changed.

namespace Veltor::Common {

struct WidgetStateKey {
    bool Disabled = false;
    bool Pressed = false;
    bool Hover = false;
    bool Focused = false;
    bool Highlighted = false;

    static constexpr WidgetStateKey Create(bool disabled, bool pressed, bool hover, bool focused,
                                           bool highlighted) noexcept {
        return {disabled, pressed, hover, focused, highlighted};
    }

    friend constexpr bool operator==(const WidgetStateKey&, const WidgetStateKey&) = default;
};

} // namespace Veltor::Common
