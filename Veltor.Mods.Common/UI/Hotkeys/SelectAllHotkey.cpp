/*
 * Selects the viewed participants' entities in two stages, first on the screen and then over the
 * whole map. Both stages pass through the same priority filter, and the size of the present
 * selection decides whether the second one runs. The result is then logged, handed to the
 * selection and followed by the selection sound.
 */
#include "Veltor.Mods.Common/UI/Hotkeys/SelectAllHotkey.h"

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

SelectAllHotkey::SelectAllHotkey(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                                 const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings)
    : HotkeyLogicBase(widget, bindings, ArgumentName, HotkeyIds::Listener, arguments), world_(&world),
      renderer_(&renderer), selection_(&SelectionSet::OfWorld(world)),
      sound_(HotkeyQueries::InterfaceValue(HotkeyIds::SelectionSoundKey)) {}

std::unique_ptr<SelectAllHotkey> SelectAllHotkey::Create(WidgetNode& widget, SimulationWorld& world,
                                                         WorldRenderer& renderer,
                                                         const std::shared_ptr<const WidgetLogicSettings>& arguments) {
    return CreateHotkeyMember<SelectAllHotkey>(widget, world, renderer, arguments);
}

bool SelectAllHotkey::OnHotkeyActivated(const KeyboardInput& input) {
    if (world_->GameOver()) return false;
    // Owners come from the viewed participants rather than the local one, and both searches use
    // the same list.
    const std::vector<ParticipantObject*> owners = SelectionQueries::ViewedParticipants(*world_);
    const int32_t modifiers = static_cast<int32_t>(input.Modifiers);
    // The null argument means no restriction by selection class; SelectSameTypeHotkey passes a
    // class set in its place.
    std::vector<SimEntity*> chosen =
        HotkeyQueries::TopPriorityOnly(SelectionQueries::InViewport(*world_, *renderer_, nullptr, owners), modifiers);
    std::string_view key = HotkeyIds::SelectedOnScreenKey;
    // Only the counts are compared, not which entities they cover. With 5 entities selected, 6
    // found on the screen are used as they are, while 5 or fewer lead to the map search, whose
    // result replaces the first one.
    if (static_cast<int32_t>(chosen.size()) <= selection_->SelectionSize()) {
        chosen = HotkeyQueries::TopPriorityOnly(SelectionQueries::AllFiltered(*world_, nullptr, owners), modifiers);
        key = HotkeyIds::SelectedOnMapKey;
    }
    // Logged after the choice is final, so the key and the number belong to the same search; an
    // empty result is reported as 0.
    NotificationLog::AddLine(key, {std::string_view(HotkeyIds::CountArgument), static_cast<int32_t>(chosen.size())});
    // The lambda captures by reference, so it is valid only during this call.
    UnsyncedRegion::Run(world_, [&] { selection_->Combine(*world_, chosen, false, false); });
    HotkeyQueries::PlayInterfaceSound(*world_, sound_, world_->LocalParticipant());
    return true;
}

const TypeInfo& SelectAllHotkey::StaticType() {
    static const TypeInfo& info = DescribeHotkeyMember<SelectAllHotkey>("SelectAllHotkey");
    return info;
}

} // namespace Veltor::Common
