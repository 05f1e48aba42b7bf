#pragma once

// Loads the match screen's two status widgets, in this order, into one child. The loaded widgets get the
// world among their arguments.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class TwoWidgetsPanel final : public WidgetLogic {
public:
    static constexpr std::string_view ChildId = "STATUS_ROOT";
    static constexpr std::string_view FirstWidgetId = "MATCH_CLOCK_PANEL";
    static constexpr std::string_view SecondWidgetId = "MATCH_INDICATORS_PANEL";
    static constexpr std::string_view WorldArgument = "world";

    // NullReferenceError for a missing child; the loader's errors.
    TwoWidgetsPanel(WidgetNode& widget, SimulationWorld& world);

    static std::unique_ptr<TwoWidgetsPanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<TwoWidgetsPanel>(widget, world);
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
