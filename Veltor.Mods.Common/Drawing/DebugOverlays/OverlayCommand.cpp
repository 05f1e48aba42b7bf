/*
 * Finds the text command registry on the world entity and enters the handler and the help text
 * under the same name; if the entity or the registry is missing, it returns before registering
 * either.
 */
#include "Veltor.Mods.Common/Drawing/DebugOverlays/OverlayCommand.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Interfaces/Tools/TextCommandRegistry.h"

namespace Veltor::Common {

bool RegisterOverlayCommand(SimulationWorld& world, std::string_view name, std::string_view helpText,
                            TextCommandHandler& handler) {
    SimEntity* worldEntity = world.WorldEntity();
    TextCommandRegistry* commands = worldEntity != nullptr ? worldEntity->GetOrDefault<TextCommandRegistry>() : nullptr;
    if (commands == nullptr) return false;
    commands->Register(name, handler);
    commands->RegisterHelp(name, helpText);
    return true;
}

} // namespace Veltor::Common
