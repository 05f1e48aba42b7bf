/*
 * Offers and decides a terrain order in stages: target kind and modifiers first, then the owner's
 * exploration, then the command's own answer for the cell. The targeter keeps no copy of the
 * command, only its address. Queue state and cursor are written last, once nothing can refuse any
 * more.
 */
#include "Veltor.Mods.Common/Orders/ExploredCellTargeter.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Orders/ExploredByOwner.h"

#include <fmt/format.h>

namespace Veltor::Common {

std::vector<std::shared_ptr<CommandTargetRule>> ExploredCellTargeter::ListFor(bool enabled, bool hasState,
                                                                              const ExploredCellCommand& command) {
    std::vector<std::shared_ptr<CommandTargetRule>> listed;
    if (enabled && hasState) listed.push_back(std::make_shared<ExploredCellTargeter>(command));
    return listed;
}

bool ExploredCellTargeter::CanTarget(const SimEntity& self, const CommandTarget& target, int32_t& modifiers,
                                     std::string& cursor) {
    // Refuses before the map is fetched, so a target that isn't terrain never raises the
    // missing-map error.
    if (target.Kind() != TargetKind::Terrain || (modifiers & ForceAltModifier) != 0) return false;
    const GridMap* map = self.World().Map();
    if (map == nullptr)
        throw NullReferenceError(fmt::format("The entity {} has no map to aim '{}' at.", self.ToString(), Command));
    const PackedCell cell = map->CellOfPosition(target.CenterPosition());
    if (!IsExploredByOwner(&self, cell)) return false;
    // An empty optional is the refusal; an empty string inside it would still accept.
    std::optional<std::string> shown = command_->CursorForCell(self, cell);
    if (!shown) return false;
    cursor = std::move(*shown);
    SetQueued((modifiers & QueueModifier) != 0);
    return true;
}

} // namespace Veltor::Common
