/*
 * Resolves a control's tooltip host by id once, then answers from a weak reference and throws when
 * there is no host.
 */
#include "Veltor.Mods.Common/UI/TooltipHostLookup.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/TooltipHostControl.h"

#include <fmt/format.h>

namespace Veltor::Common {

TooltipHostControl& TooltipHostLookup::Get(std::string_view hostId, std::string_view controlLabel) {
    if (!lookedUp_) {
        TooltipHostControl* found = WidgetRoot::Instance().Root().GetById<TooltipHostControl>(hostId);
        if (found != nullptr) host_ = std::static_pointer_cast<TooltipHostControl>(found->shared_from_this());
        // Set even when nothing was found, so later calls skip the search and use hostId only in
        // the error text.
        lookedUp_ = true;
    }
    std::shared_ptr<TooltipHostControl> host = host_.lock();
    if (host == nullptr)
        throw NullReferenceError(
            fmt::format("The control {} has no tooltip host '{}' under the root.", controlLabel, hostId));
    return *host;
}

} // namespace Veltor::Common
