/*
 * Supplies the default preparation, which hands the same map back to the caller.
 */
#include "Veltor.Game/Simulation/WorldContent.h"

#include "Veltor.Game/Map/GridMap.h"

namespace Veltor {

std::unique_ptr<GridMap> WorldContent::PrepareNewMap(std::unique_ptr<GridMap> map) { return map; }

} // namespace Veltor
