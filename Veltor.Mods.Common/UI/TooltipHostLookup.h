#pragma once

// How a control finds its tooltip host: by widget id under the user-
// interface root, once, on first use; afterwards it holds the host weakly.

#include <memory>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class TooltipHostControl;

class TooltipHostLookup {
public:
    // The host of that id, looked up on the first call. NullReferenceError,
    // naming the owner and the id, when there is none (or it is gone).
    TooltipHostControl& Get(const WidgetNode& owner, std::string_view hostId);
    // Null before the first lookup or when the host is gone; never looks.
    std::shared_ptr<TooltipHostControl> Found() const noexcept { return host_.lock(); }
    bool LookedUp() const noexcept { return lookedUp_; }

private:
    std::weak_ptr<TooltipHostControl> host_;
    bool lookedUp_ = false;
};

} // namespace Veltor::Common
