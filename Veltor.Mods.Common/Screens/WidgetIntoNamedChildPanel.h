#pragma once

// Loads the match screen's chat into its child. The loaded widgets get the
// world among their arguments.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class WidgetIntoNamedChildPanel final : public WidgetLogic {
public:
    static constexpr std::string_view ChildId = "CHAT_ROOT";
    static constexpr std::string_view WidgetId = "MATCH_CHAT_PANEL";
    static constexpr std::string_view WorldArgument = "world";

    // NullReferenceError for a missing child; the loader's errors.
    WidgetIntoNamedChildPanel(WidgetNode& widget, SimulationWorld& world);

    static std::unique_ptr<WidgetIntoNamedChildPanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<WidgetIntoNamedChildPanel>(widget, world);
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
