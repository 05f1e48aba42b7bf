/*
 * Connects the strips' hover tracking with the widget root and the tooltip host: PointerOver
 * decides whether cells are searched at all, and the id that Show returns is the one Hide needs
 * later.
 */
#include "Veltor.Mods.Common/UI/Stats/IconStripHover.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include <utility>

namespace Veltor::Common::IconStripTooltip {

std::optional<Int2Pair> PointerOver(const WidgetNode& strip) {
    const WidgetRoot& root = WidgetRoot::Instance();
    if (root.Hovered() != &strip) return std::nullopt;
    return root.LastMousePosition();
}

int32_t Show(const WidgetNode& strip, TooltipHostLookup& host, std::string_view hostId, const std::string& templateId,
             std::any lookup) {
    WidgetArgs arguments;
    arguments.Set(std::string(LookupArgument), std::move(lookup));
    return host.Get(strip, hostId).ShowTooltip(templateId, std::move(arguments));
}

void Hide(TooltipHostLookup& host, int32_t id) {
    // A host not yet looked up has shown nothing through this lookup; one looked up earlier may
    // still come back empty.
    if (!host.LookedUp()) return;
    if (std::shared_ptr<TooltipHostControl> found = host.Found()) found->HideTooltip(id);
}

} // namespace Veltor::Common::IconStripTooltip
