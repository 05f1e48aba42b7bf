/*
 * Extends the selection to further entities of the classes already selected, first on the screen
 * and then over the whole map. The classes are read from the selection before it changes and serve
 * as the filter for both searches. A press with nothing selected ends early with a notice and the
 * error sound, and one that yields no classes ends silently.
 */
#include "Veltor.Mods.Common/UI/Hotkeys/SelectSameTypeHotkey.h"

#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyIds.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyMemberType.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyQueries.h"
#include "Veltor.Mods.Common/UI/InputModes/SelectionQueries.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <vector>

namespace Veltor::Common {

SelectSameTypeHotkey::SelectSameTypeHotkey(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                                           const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings)
    : HotkeyLogicBase(widget, bindings, ArgumentName, HotkeyIds::Listener, arguments), world_(&world),
      renderer_(&renderer), selection_(&SelectionSet::OfWorld(world)),
      sound_(HotkeyQueries::InterfaceValue(HotkeyIds::SelectionSoundKey)),
      errorSound_(HotkeyQueries::InterfaceValue(HotkeyIds::SelectionErrorSoundKey)) {}

std::unique_ptr<SelectSameTypeHotkey>
SelectSameTypeHotkey::Create(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                             const std::shared_ptr<const WidgetLogicSettings>& arguments) {
    return CreateHotkeyMember<SelectSameTypeHotkey>(widget, world, renderer, arguments);
}

bool SelectSameTypeHotkey::OnHotkeyActivated(const KeyboardInput&) {
    if (world_->GameOver()) return false;
    // Checked before any search, since the classes to look for come from the selection itself. The
    // method returns false although the player has been told.
    if (selection_->SelectionSize() == 0) {
        NotificationLog::AddLine(HotkeyIds::NothingSelectedKey);
        HotkeyQueries::PlayInterfaceSound(*world_, errorSound_, world_->LocalParticipant());
        return false;
    }
    const std::vector<ParticipantObject*> owners = SelectionQueries::ViewedParticipants(*world_);
    // The owners limit the classes as well as the searches below.
    const HotkeyQueries::ClassSet classes = HotkeyQueries::SelectedClasses(*selection_, owners);
    // The selection can be filled and still give no class for these owners; there is then nothing
    // to search for.
    if (classes.empty()) return false;
    std::vector<SimEntity*> chosen = SelectionQueries::InViewport(*world_, *renderer_, &classes, owners);
    std::string_view key = HotkeyIds::SelectedOnScreenKey;
    // The comparison is by count alone. With 3 entities selected and 3 matches on the screen the
    // whole map is searched; with 4 matches the screen result stands.
    if (static_cast<int32_t>(chosen.size()) <= selection_->SelectionSize()) {
        chosen = SelectionQueries::AllFiltered(*world_, &classes, owners);
        key = HotkeyIds::SelectedOnMapKey;
    }
    // The number is that of the entities found, not of those newly added to the selection.
    NotificationLog::AddLine(key, {std::string_view(HotkeyIds::CountArgument), static_cast<int32_t>(chosen.size())});
    // The first flag is true here and false in SelectAllHotkey; it makes this key add to the
    // selection.
    UnsyncedRegion::Run(world_, [&] { selection_->Combine(*world_, chosen, true, false); });
    HotkeyQueries::PlayInterfaceSound(*world_, sound_, world_->LocalParticipant());
    return true;
}

const TypeInfo& SelectSameTypeHotkey::StaticType() {
    static const TypeInfo& info = DescribeHotkeyMember<SelectSameTypeHotkey>("SelectSameTypeHotkey");
    return info;
}

} // namespace Veltor::Common
