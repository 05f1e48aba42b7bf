/*
 * Turns a key press into a raised engine request flag. Unlike the hotkeys that act on the world,
 * it is built from a widget and its logic settings alone, so its type registers its own
 * constructor.
 */
#include "Veltor.Mods.Common/UI/Hotkeys/EngineFlagHotkey.h"

#include "Veltor.Game/Application/EngineRequestFlag.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyIds.h"

namespace Veltor::Common {

EngineFlagHotkey::EngineFlagHotkey(WidgetNode& widget, const KeyBindingLookup* bindings,
                                   const WidgetLogicSettings* arguments)
    : HotkeyLogicBase(widget, bindings, ArgumentName, HotkeyIds::Listener, arguments) {}

std::unique_ptr<EngineFlagHotkey>
EngineFlagHotkey::Create(WidgetNode& widget, const std::shared_ptr<const WidgetLogicSettings>& arguments) {
    // Held in a local so that the bindings stay alive while the constructor works with the raw
    // pointer.
    const std::shared_ptr<const KeyBindingLookup> bindings = KeyBindingLookup::Current();
    return std::make_unique<EngineFlagHotkey>(widget, bindings.get(), arguments.get());
}

bool EngineFlagHotkey::OnHotkeyActivated(const KeyboardInput&) {
    EngineRequestFlag::Raise();
    return true;
}

const TypeInfo& EngineFlagHotkey::StaticType() {
    // The argument keys are listed in the order of Create's parameters, and the two must be
    // changed together.
    static const TypeInfo& info =
        TypeInfo::Describe<EngineFlagHotkey>("EngineFlagHotkey")
            .Base<HotkeyLogicBase>()
            .Constructor({WidgetArgKeys::Widget, WidgetArgKeys::LogicSettings}, &EngineFlagHotkey::Create);
    return info;
}

} // namespace Veltor::Common
