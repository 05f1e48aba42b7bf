/*
 * Moves the viewport to the current selection when its key is pressed. The constructor resolves
 * the viewport from the renderer and the selection set from the world once, and each press reads
 * the selection afresh. Nothing in the selection or the simulation is changed here.
 */
#include "Veltor.Mods.Common/UI/Hotkeys/CenterOnSelectionHotkey.h"

#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyIds.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyMemberType.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <vector>

namespace Veltor::Common {

// Both pointers are borrowed from the renderer and the world, so those two must outlive the
// hotkey.
CenterOnSelectionHotkey::CenterOnSelectionHotkey(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                                                 const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings)
    : HotkeyLogicBase(widget, bindings, ArgumentName, HotkeyIds::Listener, arguments), viewport_(&renderer.Viewport()),
      selection_(&SelectionSet::OfWorld(world)) {}

std::unique_ptr<CenterOnSelectionHotkey>
CenterOnSelectionHotkey::Create(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                                const std::shared_ptr<const WidgetLogicSettings>& arguments) {
    return CreateHotkeyMember<CenterOnSelectionHotkey>(widget, world, renderer, arguments);
}

// Returns true whatever the selection holds, so the key counts as handled even when nothing is
// selected.
bool CenterOnSelectionHotkey::OnHotkeyActivated(const KeyboardInput&) {
    const std::vector<SimEntity*> selected = selection_->Selected();
    viewport_->CentreOnEntities(selected);
    return true;
}

const TypeInfo& CenterOnSelectionHotkey::StaticType() {
    // The reference is static, so the type is described once, on the first call.
    static const TypeInfo& info = DescribeHotkeyMember<CenterOnSelectionHotkey>("CenterOnSelectionHotkey");
    return info;
}

} // namespace Veltor::Common
