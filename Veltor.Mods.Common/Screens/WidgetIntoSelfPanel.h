#pragma once

// Loads the match screen's world overlays into the widget itself. The loaded widgets get the
// world among their arguments.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class WidgetIntoSelfPanel final : public WidgetLogic {
public:
    static constexpr std::string_view WidgetId = "WORLD_OVERLAYS";
    static constexpr std::string_view WorldArgument = "world";

    // NullReferenceError for a missing child; the loader's errors.
    WidgetIntoSelfPanel(WidgetNode& widget, SimulationWorld& world);

    static std::unique_ptr<WidgetIntoSelfPanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<WidgetIntoSelfPanel>(widget, world);
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
