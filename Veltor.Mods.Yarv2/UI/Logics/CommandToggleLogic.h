#pragma once

// The logic of a button that switches the local participant's toggle state
// (ParticipantToggleState on its participant entity) by a command, so that
// every participant of the match sees the change on the same frame. The
// button is lit while the state is on, and its icon (a picture child of
// IconId) shows IconOn or IconOff. While the world's input mode sells
// (the pointer picks what to sell) the click does nothing, and so it does
// without a local participant.
//
//     Button@toggle:
//         Logic: CommandToggle
//         Children:
//             Picture@icon:

#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Yarv2 {

class CommandToggleLogic final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view CommandName = "ToggleParticipantState";
    static constexpr std::string_view IconId = "icon";
    static constexpr std::string_view IconOn = "toggle-on";
    static constexpr std::string_view IconOff = "toggle-off";

    // NullReferenceError when the widget is no button.
    CommandToggleLogic(WidgetNode& control, SimulationWorld& world);
    static std::unique_ptr<CommandToggleLogic> Create(WidgetNode& control, SimulationWorld& world);

    // The local participant's state; off without one or without the
    // component.
    static bool StateOf(const SimulationWorld& world);
    // Issues the toggle command when the world allows it.
    static void Toggle(SimulationWorld& world);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
