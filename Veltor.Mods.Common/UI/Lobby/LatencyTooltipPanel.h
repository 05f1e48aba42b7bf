#pragma once

// The tooltip of a slot row's latency indicator: a fixed prefix and the
// client's status level name in the level's colour. The tooltip shows only
// for a client, and before each draw of its host it grows or shrinks to
// fit the name.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>
#include <string_view>

namespace Veltor {
class SessionClient;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class TooltipHostControl;

class LatencyTooltipPanel final : public WidgetLogic {
public:
    static constexpr std::string_view PrefixLabelId = "LATENCY_PREFIX";
    static constexpr std::string_view StatusLabelId = "LATENCY_STATUS";
    // Window argument: the client (const SessionClient*, null for none),
    // copied when the tooltip is made.
    static constexpr std::string_view ClientArgument = "client";

    // The widget's lookup error for a missing label; the font table's
    // KeyNotFoundError for a font it lacks.
    LatencyTooltipPanel(WidgetNode& widget, TooltipHostControl& host, const SessionClient* client);

    static std::unique_ptr<LatencyTooltipPanel> Create(WidgetNode& widget, TooltipHostControl& host,
                                                       const SessionClient* const& client) {
        return std::make_unique<LatencyTooltipPanel>(widget, host, client);
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
