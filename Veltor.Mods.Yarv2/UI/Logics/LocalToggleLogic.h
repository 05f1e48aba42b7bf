#pragma once

// The logic of a button that opens and folds a panel elsewhere on the
// screen: the widget of TargetId under the interface root, which shows
// modes (WidgetModeTarget). Each click while the panel is there flips the
// button's own state and sets the panel's mode, OpenMode when the state
// came on and FoldedMode when it went off; the button is lit while on.
// Without the panel a click changes nothing.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Yarv2 {

class LocalToggleLogic final : public WidgetLogic {
public:
    static constexpr std::string_view TargetId = "SIDE_PANEL";
    static constexpr int32_t OpenMode = 5;
    static constexpr int32_t FoldedMode = 1;

    // NullReferenceError when the widget is no button.
    explicit LocalToggleLogic(WidgetNode& control);
    static std::unique_ptr<LocalToggleLogic> Create(WidgetNode& control);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
