/*
 * Reads the world's effect index slot through a checked cast, so another type there gives null.
 */
#include "Veltor.Mods.Common/World/WorldScreenIndex.h"

#include "Veltor.Game/Presentation/EntityIndex.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

namespace Veltor::Common {

EntityIndex* WorldScreenIndex(const SimulationWorld& world) { return dynamic_cast<EntityIndex*>(world.EffectIndex()); }

} // namespace Veltor::Common
