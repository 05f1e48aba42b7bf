/*
 * Works out where a delivered unit appears.
 */
#include "Veltor.Mods.Tesk/Rules/Abilities/SpawnPositionFunction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Tesk {

Int3Position SpawnPositionFunction::PositionOf(PackedCell cell) const {
    const GridMap* map = World != nullptr ? World->Map() : nullptr;
    if (map == nullptr) throw NullReferenceError("An air delivery's arrival point needs a world with a map.");
    // With a centre of (512, 512, 0), an Offset of (1024, 0, 0) and a Height of 2048 the result is
    // (-512, 512, 2048).
    return map->CellCentre(cell) - Offset + Int3Offset(0, 0, Height);
}

} // namespace Veltor::Tesk
