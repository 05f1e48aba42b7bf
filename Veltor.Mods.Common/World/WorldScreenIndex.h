#pragma once

// The screen-space entity index of the presenter that shows a world, found
// through the world's effect index slot (the presenter's entity index fills
// it while it shows the world). Null while no presenter shows the world.

namespace Veltor {
class EntityIndex;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

EntityIndex* WorldScreenIndex(const SimulationWorld& world);

} // namespace Veltor::Common
