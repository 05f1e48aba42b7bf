#pragma once

// The tooltip of a button: its tooltip text, its hotkey beside it when the
// button has a valid one, and its description below, one label per line
// cloned from a template. The tooltip is sized to them once, when it is
// made.
//
// A missing label is the widget's lookup error; a line template that does
// not copy as a text label an InvalidCastError; a font the font table
// lacks its KeyNotFoundError.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class ClickableControl;

class ButtonTooltipPanel final : public WidgetLogic {
public:
    static constexpr std::string_view LabelId = "LABEL";
    static constexpr std::string_view HotkeyId = "HOTKEY";
    static constexpr std::string_view DescriptionId = "DESC";
    static constexpr std::string_view HotkeyPrefix = "(";
    static constexpr std::string_view HotkeySuffix = ")";

    ButtonTooltipPanel(WidgetNode& tooltip, ClickableControl& button);
    static std::unique_ptr<ButtonTooltipPanel> Create(WidgetNode& tooltip, ClickableControl* const& button);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
