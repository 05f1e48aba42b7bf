/*
 * Turns the last pointer position into a map cell and, under the left-button command setting,
 * empties the world's selection before aiming starts.
 */
#include "Veltor.Mods.Common/Abilities/AimingSupport.h"

#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

namespace Veltor::Common {

PackedCell CellUnderPointer(const WorldRenderer& renderer) {
    return renderer.Viewport().ViewToWorld(WidgetRoot::Instance().LastMousePosition());
}

void ClearSelectionForLeftButtonCommands(SimulationWorld& world) {
    if (!world.GameSettingsSection().LeftButtonCommands) return;
    // A world without an entity of its own, or whose entity carries no SelectionSet, has nothing
    // to clear and is left alone.
    if (SimEntity* worldEntity = world.WorldEntity())
        if (SelectionSet* selection = worldEntity->GetOrDefault<SelectionSet>()) selection->Clear();
}

} // namespace Veltor::Common
