#pragma once

// Loads the match screen's sidebar into its child, telling it that it is not
// the compact form (a boxed false under CompactArgument). The loaded widgets get the
// world among their arguments.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class WidgetIntoChildPanel final : public WidgetLogic {
public:
    static constexpr std::string_view ChildId = "SIDEBAR_ROOT";
    static constexpr std::string_view WidgetId = "SIDEBAR_PANEL";
    static constexpr std::string_view CompactArgument = "compact";
    static constexpr std::string_view WorldArgument = "world";

    // NullReferenceError for a missing child; the loader's errors.
    WidgetIntoChildPanel(WidgetNode& widget, SimulationWorld& world);

    static std::unique_ptr<WidgetIntoChildPanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<WidgetIntoChildPanel>(widget, world);
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
