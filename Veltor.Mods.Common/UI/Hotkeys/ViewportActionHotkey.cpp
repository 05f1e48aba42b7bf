#include "Veltor.Mods.Common/UI/Hotkeys/ViewportActionHotkey.h"

#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyIds.h"

namespace Veltor::Common {

ViewportActionHotkey::ViewportActionHotkey(WidgetNode& widget, SimulationWorld&, WorldRenderer& renderer,
                                           const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings)
    : HotkeyLogicBase(widget, bindings, ArgumentName, HotkeyIds::Listener, arguments), viewport_(&renderer.Viewport()) {
}

std::unique_ptr<ViewportActionHotkey>
ViewportActionHotkey::Create(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                             const std::shared_ptr<const WidgetLogicSettings>& arguments) {
    const std::shared_ptr<const KeyBindingLookup> bindings = KeyBindingLookup::Current();
    return std::make_unique<ViewportActionHotkey>(widget, world, renderer, arguments.get(), bindings.get());
}

bool ViewportActionHotkey::OnHotkeyActivated(const KeyboardInput&) {
    viewport_->ToggleZoom();
    return true;
}

const TypeInfo& ViewportActionHotkey::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ViewportActionHotkey>("ViewportActionHotkey")
                                      .Base<HotkeyLogicBase>()
                                      .Constructor({WidgetArgKeys::Widget, HotkeyIds::WorldArgument,
                                                    HotkeyIds::RendererArgument, WidgetArgKeys::LogicSettings},
                                                   &ViewportActionHotkey::Create);
    return info;
}

} // namespace Veltor::Common
