#pragma once

// A control's tooltip host, found by widget id under the user-interface
// root on first use and held weakly afterwards (the host may close with its
// window before the control does).

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class TooltipHostControl;

class TooltipHostLookup {
public:
    // NullReferenceError naming the control and the id when the root has
    // no tooltip host of that id.
    TooltipHostControl& Get(std::string_view hostId, std::string_view controlLabel);
    // Null before the first Get, or once the host is gone.
    std::shared_ptr<TooltipHostControl> Found() const noexcept { return host_.lock(); }
    bool LookedUp() const noexcept { return lookedUp_; }

private:
    std::weak_ptr<TooltipHostControl> host_;
    bool lookedUp_ = false;
};

} // namespace Veltor::Common
