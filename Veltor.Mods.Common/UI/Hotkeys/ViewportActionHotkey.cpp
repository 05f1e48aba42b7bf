/*
 * Binds one configurable hotkey to the zoom toggle of the renderer's viewport. The base class is
 * given the widget, the key bindings, the argument name and the listener id, and this class adds
 * only the action run when the hotkey is activated.
 */
#include "Veltor.Mods.Common/UI/Hotkeys/ViewportActionHotkey.h"

#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyIds.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyMemberType.h"

namespace Veltor::Common {

// The world parameter is unnamed because nothing here reads it. The viewport is kept as a plain
// pointer taken from the renderer, so the renderer's viewport must outlive this object.
ViewportActionHotkey::ViewportActionHotkey(WidgetNode& widget, SimulationWorld&, WorldRenderer& renderer,
                                           const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings)
    : HotkeyLogicBase(widget, bindings, ArgumentName, HotkeyIds::Listener, arguments), viewport_(&renderer.Viewport()) {
}

std::unique_ptr<ViewportActionHotkey>
ViewportActionHotkey::Create(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                             const std::shared_ptr<const WidgetLogicSettings>& arguments) {
    return CreateHotkeyMember<ViewportActionHotkey>(widget, world, renderer, arguments);
}

bool ViewportActionHotkey::OnHotkeyActivated(const KeyboardInput&) {
    viewport_->ToggleZoom();
    // The activation is reported as handled whatever zoom results.
    return true;
}

const TypeInfo& ViewportActionHotkey::StaticType() {
    static const TypeInfo& info = DescribeHotkeyMember<ViewportActionHotkey>("ViewportActionHotkey");
    return info;
}

} // namespace Veltor::Common
