#pragma once

// Opens the built-in widget template TemplateId under its widget for the
// world, once, when the widget is made. The template's logic is told by
// ClosableArgument that it cannot be closed from inside (a function that
// answers false).

#include "Veltor.Game/Services/WidgetLogic.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Yarv2 {

class TemplateOpenLogic final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view TemplateId = "INGAME_SIDE_PANEL";
    // std::function<bool()>.
    static constexpr std::string_view ClosableArgument = "closable";

    // The loader's errors for a missing or faulty template.
    TemplateOpenLogic(WidgetNode& parent, SimulationWorld& world);
    static std::unique_ptr<TemplateOpenLogic> Create(WidgetNode& parent, SimulationWorld& world);

    // The one function every opened template gets.
    static const std::function<bool()>& NeverClosable();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
