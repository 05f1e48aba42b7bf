#pragma once

// What every named hotkey member has alike: the layout makes it from the
// widget, the world, the world renderer and the logic settings, with the
// process's key bindings, and its type description says so.

#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyIds.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyLogicBase.h"

#include <memory>
#include <string>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

template <class Member>
std::unique_ptr<Member> CreateHotkeyMember(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                                           const std::shared_ptr<const WidgetLogicSettings>& arguments) {
    const std::shared_ptr<const KeyBindingLookup> bindings = KeyBindingLookup::Current();
    return std::make_unique<Member>(widget, world, renderer, arguments.get(), bindings.get());
}

// The member's description under its name, made through its Create.
template <class Member>
const TypeInfo& DescribeHotkeyMember(std::string name) {
    return TypeInfo::Describe<Member>(std::move(name))
        .template Base<HotkeyLogicBase>()
        .Constructor({WidgetArgKeys::Widget, HotkeyIds::WorldArgument, HotkeyIds::RendererArgument,
                      WidgetArgKeys::LogicSettings},
                     &Member::Create);
}

} // namespace Veltor::Common
