/*
 * Gives aiming modes their pointer lookup, their selection clearing and the command that ends the
 * aiming. The command is a coroutine, so its effects, cancelling the mode included, happen when
 * the caller advances the generator and not when the function is called.
 */
#include "Veltor.Mods.Common/World/AimingSupport.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/World/CommandInputMode.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

namespace Veltor::Common {

PackedCell CellUnderPointer(const WorldRenderer& renderer) {
    return renderer.Viewport().ViewToWorld(WidgetRoot::Instance().LastMousePosition());
}

void ClearSelectionForLeftButtonCommands(SimulationWorld& world) {
    if (!world.GameSettingsSection().LeftButtonCommands) return;
    if (SimEntity* worldEntity = world.WorldEntity())
        if (SelectionSet* selection = worldEntity->GetOrDefault<SelectionSet>()) selection->Clear();
}

bool IsPointerButtonEvent(const PointerInput& input) noexcept {
    return input.Kind == PointerEventKind::Down || input.Kind == PointerEventKind::Up;
}

// The cell, key, subject and test are taken by value because the coroutine frame must own them
// after the mode is destroyed. The world is held by reference and must outlive the generator.
Generator<CommandRecord> AimedCellCommand(SimulationWorld& world, PackedCell cell, std::string key,
                                          std::shared_ptr<SimEntity> subject,
                                          std::function<bool(SimulationWorld&, PackedCell)> accepts) {
    // Cancelling comes before the tests, so a click on a refused cell also ends the aiming,
    // without a command.
    CommandInputMode::CancelWorldInputMode(world);
    const GridMap* map = world.Map();
    if (map == nullptr || !accepts(world, cell)) co_return;
    CommandRecord command =
        CommandRecord::CreateWithTarget(std::move(key), std::move(subject), CommandTarget::Cell(*map, cell, 0), false);
    command.SetSilent(true);
    co_yield command;
}

// The co_return is what makes this function a coroutine; without it no generator would be
// returned.
Generator<CommandRecord> NoAimedCommands() { co_return; }

} // namespace Veltor::Common
