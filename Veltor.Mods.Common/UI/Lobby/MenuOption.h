#pragma once

// One item of the lobby's drop-down menus: its title, whether it shows as
// selected, and what a click does. Its users fill it field by field.

#include <functional>
#include <string>

namespace Veltor::Common {

struct MenuOption {
    std::string Title;
    // Answers false unless its user sets a test of its own.
    std::function<bool()> IsSelected = NeverSelected();
    std::function<void()> OnClick;

    // The one shared test that answers false.
    static const std::function<bool()>& NeverSelected();
};

} // namespace Veltor::Common
