/*
 * Advances the status bar mode in the current game settings by one step per key press. The mode
 * lives in the settings and not in the hotkey, so a change made elsewhere is the starting point of
 * the next press.
 */
#include "Veltor.Mods.Common/UI/Hotkeys/CycleDisplayModeHotkey.h"

#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyIds.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyMemberType.h"

#include <algorithm>

namespace Veltor::Common {

// The world and the renderer are unnamed because the action touches only the settings. The
// parameter list is the one the other members built through CreateHotkeyMember have.
CycleDisplayModeHotkey::CycleDisplayModeHotkey(WidgetNode& widget, SimulationWorld&, WorldRenderer&,
                                               const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings)
    : HotkeyLogicBase(widget, bindings, ArgumentName, HotkeyIds::Listener, arguments) {}

std::unique_ptr<CycleDisplayModeHotkey>
CycleDisplayModeHotkey::Create(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                               const std::shared_ptr<const WidgetLogicSettings>& arguments) {
    return CreateHotkeyMember<CycleDisplayModeHotkey>(widget, world, renderer, arguments);
}

bool CycleDisplayModeHotkey::OnHotkeyActivated(const KeyboardInput&) {
    // Must stay a reference: a copy would take the new mode and leave the settings unchanged.
    GameSettings& game = CurrentSettings().Game;
    const auto at = std::find(modes_.begin(), modes_.end(), game.StatusBarMode);
    // The modulo wraps the last entry to the first: mode 2 is at index 2, and (2 + 1) % 3 gives
    // index 0. A stored 7 isn't found and takes modes_[0] directly.
    game.StatusBarMode = at == modes_.end() ? modes_[0] : modes_[(at - modes_.begin() + 1) % modes_.size()];
    return true;
}

const TypeInfo& CycleDisplayModeHotkey::StaticType() {
    static const TypeInfo& info = DescribeHotkeyMember<CycleDisplayModeHotkey>("CycleDisplayModeHotkey");
    return info;
}

} // namespace Veltor::Common
