#pragma once

// The logic of the secondary-mode button: shown only while the assisted
// controls are on, lit while the secondary mode is on, and a click
// switches the mode (see InterfaceSwitches). The button holds no state of
// its own, so every such button shares one set of callbacks.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Yarv2 {

class GlobalToggleLogic final : public WidgetLogic {
public:
    // NullReferenceError when the widget is no button.
    explicit GlobalToggleLogic(WidgetNode& control);
    static std::unique_ptr<GlobalToggleLogic> Create(WidgetNode& control);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
