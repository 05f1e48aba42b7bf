/*
 * Defers an effect's removal to the frame end, so an effect can request it from its own Tick
 * without being deleted during that call.
 */
#include "Veltor.Mods.Common/Effects/EffectRemoval.h"

#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"

#include <memory>

namespace Veltor::Common {

void QueueEffectRemoval(SimulationWorld& world, const WorldEffect& effect) {
    world.AddFrameEndTask(
        [identity = &effect](SimulationWorld& w) { std::unique_ptr<WorldEffect> removed = w.RemoveEffect(identity); });
}

} // namespace Veltor::Common
