/*
 * Searches the root for the host a single time and lets that one outcome, hit or miss, settle
 * every later call.
 */
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostLookup.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include <fmt/format.h>

namespace Veltor::Common {

TooltipHostControl& TooltipHostLookup::Get(const WidgetNode& owner, std::string_view id) {
    if (!lookedUp_) {
        TooltipHostControl* found = WidgetRoot::Instance().Root().GetById<TooltipHostControl>(id);
        if (found != nullptr) host_ = std::static_pointer_cast<TooltipHostControl>(found->shared_from_this());
        // Set after a miss too; an exception from the search leaves it false, so the next call
        // searches again.
        lookedUp_ = true;
    }
    std::shared_ptr<TooltipHostControl> host = host_.lock();
    if (host == nullptr)
        throw NullReferenceError(fmt::format("{} has no tooltip host '{}' under the root.", owner.Label(), id));
    // The local shared pointer ends here, so the reference holds only while something else owns
    // the host.
    return *host;
}

} // namespace Veltor::Common
