/*
 * Fills a tooltip once, in its constructor, with a client's status name and colour, and leaves a
 * draw callback with the host that keeps the width fitting. The client is read only during
 * construction, so a later change of its status does not show in a tooltip that already exists.
 */
#include "Veltor.Mods.Common/UI/Lobby/LatencyTooltipPanel.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include <optional>
#include <string>

namespace Veltor::Common {

LatencyTooltipPanel::LatencyTooltipPanel(WidgetNode& widget, TooltipHostControl& host, const SessionClient* client) {
    TextLabelControl& prefix = widget.GetByIdOrFail<TextLabelControl>(PrefixLabelId);
    TextLabelControl& status = widget.GetByIdOrFail<TextLabelControl>(StatusLabelId);
    const LabelFace& prefixFont = LabelFonts::Get(prefix.FontName);
    // Kept as a pointer because the draw callback measures with this face after the constructor
    // has returned.
    const LabelFace* statusFont = &LabelFonts::Get(status.FontName);

    // A copy: the session's records are replaced with every new state.
    const std::optional<SessionClient> shown = client != nullptr ? std::optional(*client) : std::nullopt;
    // The layout's width serves as the right margin, so it must be read before the callback
    // overwrites it. With a margin of 10, a status label at 60 and a name 40 wide, the tooltip
    // becomes 110 wide.
    const int32_t rightMargin = widget.Bounds.Width;
    const std::optional<std::string> prefixText = prefix.TextSource ? prefix.TextSource() : std::nullopt;
    // Puts the status right after the prefix; the added space is measured too and makes the gap.
    status.Bounds.X = prefix.Bounds.X + prefixFont.Measure(prefixText.value_or(std::string()) + " ").X;

    const bool hasClient = shown.has_value();
    // Captures the flag by value, since shown ends with the constructor.
    widget.IsVisible = [hasClient] { return hasClient; };
    const SessionClient* record = hasClient ? &*shown : nullptr;
    const std::string name = LobbyHelpers::StatusLevelName(record);
    const ArgbColor colour = LobbyHelpers::StatusLevelColour(record);
    status.TextSource = [name]() -> std::optional<std::string> { return name; };
    status.TextColourSource = [colour] { return colour; };

    // Weak references let the host hold this callback without prolonging the tooltip's life; once
    // either widget is gone it does nothing.
    host.DrawCallback = [tooltip = widget.weak_from_this(), label = status.weak_from_this(), statusFont, rightMargin,
                         name] {
        const std::shared_ptr<WidgetNode> held = tooltip.lock();
        const std::shared_ptr<WidgetNode> statusLabel = label.lock();
        if (held == nullptr || statusLabel == nullptr || !held->IsShown()) return;
        held->Bounds.Width = statusLabel->Bounds.X + rightMargin + statusFont->Measure(name).X;
    };
}

const TypeInfo& LatencyTooltipPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<LatencyTooltipPanel>("LatencyTooltipPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, TooltipHostControl::HostArgument, ClientArgument},
                         &LatencyTooltipPanel::Create);
    return info;
}

} // namespace Veltor::Common
