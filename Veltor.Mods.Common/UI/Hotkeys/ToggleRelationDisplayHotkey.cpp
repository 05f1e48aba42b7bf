/*
 * Flips the relationship colours option and repaints the participants in the running world to
 * match. The option lives in the current game settings, so the logic keeps no state of its own
 * beyond the world and the renderer. The new value is passed to the colour update, which reports
 * colours back through a callback that changes the renderer's palettes.
 */
#include "Veltor.Mods.Common/UI/Hotkeys/ToggleRelationDisplayHotkey.h"

#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyIds.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyMemberType.h"

#include <string>

namespace Veltor::Common {

ToggleRelationDisplayHotkey::ToggleRelationDisplayHotkey(WidgetNode& widget, SimulationWorld& world,
                                                         WorldRenderer& renderer, const WidgetLogicSettings* arguments,
                                                         const KeyBindingLookup* bindings)
    : HotkeyLogicBase(widget, bindings, ArgumentName, HotkeyIds::Listener, arguments), world_(&world),
      renderer_(&renderer) {}

std::unique_ptr<ToggleRelationDisplayHotkey>
ToggleRelationDisplayHotkey::Create(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                                    const std::shared_ptr<const WidgetLogicSettings>& arguments) {
    return CreateHotkeyMember<ToggleRelationDisplayHotkey>(widget, world, renderer, arguments);
}

bool ToggleRelationDisplayHotkey::OnHotkeyActivated(const KeyboardInput&) {
    // A reference, so that the flip below reaches the settings themselves and not a copy.
    GameSettings& game = CurrentSettings().Game;
    game.UseRelationshipColours = !game.UseRelationshipColours;
    // Only the switch is set here; the other members keep their defaults.
    RelationshipColours colours;
    colours.Enabled = game.UseRelationshipColours;
    // Copied to a local so that the callback captures the renderer pointer and not this object.
    WorldRenderer* renderer = renderer_;
    // Without this step the option would change while the palettes kept the colours of the old
    // setting.
    ParticipantObject::UpdateColours(
        world_->Participants(), world_->LocalParticipant(), colours,
        [renderer](const std::string& name, ArgbColor colour, bool replace) {
            renderer->UpdateParticipantPalettes(name, colour, replace);
        },
        false);
    return true;
}

const TypeInfo& ToggleRelationDisplayHotkey::StaticType() {
    static const TypeInfo& info = DescribeHotkeyMember<ToggleRelationDisplayHotkey>("ToggleRelationDisplayHotkey");
    return info;
}

} // namespace Veltor::Common
