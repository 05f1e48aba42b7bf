#pragma once

// Whatever in the match interface takes the item bar's buttons (a shortcut
// table, a tutorial pointing at them) and may hide the bar. The interface
// keeps one current host; the bar registers with it again whenever the
// host or the bar's size mode changes, and without a host the bar is shown
// and tells nobody.

#include <functional>
#include <vector>

namespace Veltor::Common {
class ClickableControl;
}

namespace Veltor::Yarv2 {

class ItemBarHost {
public:
    struct Registration {
        bool Large = false;
        // The item buttons in catalogue order, then the edit and the size
        // button (when the layout has them). They live as long as the bar.
        std::vector<Common::ClickableControl*> Buttons;
        std::function<void()> ToggleSize;
        std::function<void()> ToggleEdit;
        // Whether bars are shown at all: the same answer for every bar.
        std::function<bool()> BarsShown;
    };

    virtual ~ItemBarHost() = default;

    virtual void RegisterItemBar(const Registration& registration) = 0;
    // False hides every item bar.
    virtual bool ShowsItemBars() const { return true; }

    // Null when there is none. A host must outlive its time here.
    static ItemBarHost* Current() noexcept;
    static void SetCurrent(ItemBarHost* host) noexcept;

protected:
    ItemBarHost() = default;
    ItemBarHost(const ItemBarHost&) = default;
    ItemBarHost& operator=(const ItemBarHost&) = default;
};

} // namespace Veltor::Yarv2
