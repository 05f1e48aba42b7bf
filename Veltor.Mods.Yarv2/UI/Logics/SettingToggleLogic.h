#pragma once

// The logic of a button that shows and switches the game settings'
// ToggleFlag: lit while it is on; a click negates it and saves the
// settings at once, so the choice outlives the program. Every such button
// shares one set of callbacks.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Yarv2 {

class SettingToggleLogic final : public WidgetLogic {
public:
    // NullReferenceError when the widget is no button.
    explicit SettingToggleLogic(WidgetNode& control);
    static std::unique_ptr<SettingToggleLogic> Create(WidgetNode& control);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
