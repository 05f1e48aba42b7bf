/*
 * Asks the world to switch between paused and running when the person at the keyboard is entitled
 * to it. Permission is worked out afresh at each press from the hosted server and the local
 * participant's outcome, so it can be lost during a match.
 */
#include "Veltor.Mods.Common/UI/Hotkeys/TogglePauseHotkey.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyIds.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyMemberType.h"

namespace Veltor::Common {

TogglePauseHotkey::TogglePauseHotkey(WidgetNode& widget, SimulationWorld& world, WorldRenderer&,
                                     const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings)
    : HotkeyLogicBase(widget, bindings, ArgumentName, HotkeyIds::Listener, arguments), world_(&world) {}

std::unique_ptr<TogglePauseHotkey>
TogglePauseHotkey::Create(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                          const std::shared_ptr<const WidgetLogicSettings>& arguments) {
    return CreateHotkeyMember<TogglePauseHotkey>(widget, world, renderer, arguments);
}

bool TogglePauseHotkey::OnHotkeyActivated(const KeyboardInput&) {
    const ParticipantObject* local = world_->LocalParticipant();
    // A hosted server settles it before the participant is looked at, so a host with outcome 2 may
    // still pause. Without one, a missing local participant or outcome 2 refuses the key.
    const bool mayPause = ApplicationCore::HostedServer() != nullptr || (local != nullptr && local->Outcome() != 2);
    if (!mayPause) return false;
    // The wanted state is the opposite of the one at the moment of the press.
    world_->RequestPause(!world_->Paused());
    return true;
}

const TypeInfo& TogglePauseHotkey::StaticType() {
    static const TypeInfo& info = DescribeHotkeyMember<TogglePauseHotkey>("TogglePauseHotkey");
    return info;
}

} // namespace Veltor::Common
