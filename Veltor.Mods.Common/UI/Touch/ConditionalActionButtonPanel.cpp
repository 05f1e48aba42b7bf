/*
 * Finds the button in the constructor and gives it a static visibility test and a click callback
 * that owns the operation, so neither refers back to the panel.
 */
#include "Veltor.Mods.Common/UI/Touch/ConditionalActionButtonPanel.h"

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"

#include <utility>

namespace Veltor::Common {

ConditionalActionButtonPanel::ConditionalActionButtonPanel(WidgetNode& widget, EngineOperation operation) {
    auto& button = widget.GetDescendantAs<ClickableControl>(ButtonId);
    button.IsVisible = &ConditionalActionButtonPanel::ShownNow;
    button.Activated = [operation = std::move(operation)] {
        // Tested first because calling an empty std::function throws std::bad_function_call.
        if (operation) operation(std::string(ActionText));
    };
}

bool ConditionalActionButtonPanel::ShownNow() { return CompactLayoutSwitch::InUse(); }

const TypeInfo& ConditionalActionButtonPanel::StaticType() {
    // The described name ends in Logic, unlike the class name; the keys follow the order of
    // Create's parameters.
    static const TypeInfo& info =
        TypeInfo::Describe<ConditionalActionButtonPanel>("ConditionalActionButtonPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, OperationArgument}, &ConditionalActionButtonPanel::Create);
    return info;
}

} // namespace Veltor::Common
