#pragma once

// A widget's one button that shows only while the interface uses its
// responsive layout, and that hands a fixed text to an engine operation when
// clicked. Keeps no state: the button holds both bindings.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class ConditionalActionButtonPanel final : public WidgetLogic {
public:
    using EngineOperation = std::function<void(const std::string& text)>;

    static constexpr std::string_view ButtonId = "ACTION_BUTTON";
    static constexpr std::string_view OperationArgument = "operation";
    // What the click hands to the operation.
    static constexpr std::string_view ActionText = "responsive-action";

    // The button's Error for a missing button, InvalidCastError for a child
    // of that id that is no button. An empty operation makes the click do
    // nothing.
    ConditionalActionButtonPanel(WidgetNode& widget, EngineOperation operation);

    static std::unique_ptr<ConditionalActionButtonPanel> Create(WidgetNode& widget, const EngineOperation& operation) {
        return std::make_unique<ConditionalActionButtonPanel>(widget, operation);
    }

    // The visibility test every such button shares.
    static bool ShownNow();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
