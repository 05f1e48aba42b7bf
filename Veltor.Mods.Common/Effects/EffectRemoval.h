#pragma once

namespace Veltor {
class SimulationWorld;
class WorldEffect;
} // namespace Veltor

namespace Veltor::Common {

// Queues the frame-end task that takes the effect out of the world. The
// task reads only the effect's identity: when it runs the effect may have
// been removed (and deleted) already, and then it does nothing.
void QueueEffectRemoval(SimulationWorld& world, const WorldEffect& effect);

} // namespace Veltor::Common
