/*
 * Takes the local participant's entities in the current selection out of their control groups. The
 * selection belongs to the world passed at construction, while the groups are looked up on the
 * world entity at each key press. The selection itself is left as it is.
 */
#include "Veltor.Mods.Common/UI/Hotkeys/RemoveFromGroupHotkey.h"

#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyIds.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyMemberType.h"
#include "Veltor.Mods.Common/World/ControlGroups.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <vector>

namespace Veltor::Common {

// The renderer is not used; the parameter is there because CreateHotkeyMember gets the same
// arguments for this class as for the other hotkeys.
RemoveFromGroupHotkey::RemoveFromGroupHotkey(WidgetNode& widget, SimulationWorld& world, WorldRenderer&,
                                             const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings)
    : HotkeyLogicBase(widget, bindings, ArgumentName, HotkeyIds::GroupListener, arguments), world_(&world),
      selection_(&SelectionSet::OfWorld(world)) {}

std::unique_ptr<RemoveFromGroupHotkey>
RemoveFromGroupHotkey::Create(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                              const std::shared_ptr<const WidgetLogicSettings>& arguments) {
    return CreateHotkeyMember<RemoveFromGroupHotkey>(widget, world, renderer, arguments);
}

bool RemoveFromGroupHotkey::OnHotkeyActivated(const KeyboardInput&) {
    const ParticipantObject* local = world_->LocalParticipant();
    // The matching entities are gathered first, so that no group changes while the selection is
    // being walked.
    std::vector<SimEntity*> own;
    for (SimEntity* entity : selection_->Selected())
        if (entity->Owner() == local && entity->InWorld() && !entity->IsDead()) own.push_back(entity);
    ControlGroups& groups = world_->WorldEntity()->Get<ControlGroups>();
    for (SimEntity* entity : own) groups.RemoveFromGroup(*entity);
    // True even when no selected entity qualified, so the key is taken either way.
    return true;
}

const TypeInfo& RemoveFromGroupHotkey::StaticType() {
    static const TypeInfo& info = DescribeHotkeyMember<RemoveFromGroupHotkey>("RemoveFromGroupHotkey");
    return info;
}

} // namespace Veltor::Common
