#pragma once

// The tooltip host a control names by widget id, found under the
// user-interface root on first use and then held weakly (a host that has
// gone since is not looked for again).

#include <memory>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class TooltipHostControl;

class TooltipHostLookup {
public:
    bool LookedUp() const noexcept { return lookedUp_; }
    // The host found, or none (also before the lookup).
    std::shared_ptr<TooltipHostControl> Found() const noexcept { return host_.lock(); }
    // Looks the host up the first time. NullReferenceError naming the
    // control and the id when the root has (or had) no tooltip host of it.
    TooltipHostControl& Get(const WidgetNode& owner, std::string_view id);

private:
    std::weak_ptr<TooltipHostControl> host_;
    bool lookedUp_ = false;
};

} // namespace Veltor::Common
