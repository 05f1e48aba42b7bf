/*
 * Looks up the map cell under a position and searches the entities listed there for one that is
 * neither of the two exempt ones, stopping at the first.
 */
#include "Veltor.Mods.Common/Movement/Air/CellOccupiedByOther.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

bool IsCellOccupiedByOther::operator()(Int3Position position) const {
    if (World == nullptr || World->Map() == nullptr || World->CellIndex() == nullptr)
        throw NullReferenceError("The occupancy test needs a world with a map and a cell index.");
    // A null First or Second exempts nobody, so with both null any entity counts.
    for (const SimEntity* e : World->CellIndex()->EntitiesAt(World->Map()->CellOfPosition(position)))
        if (e != First && e != Second) return true;
    return false;
}

} // namespace Veltor::Common
