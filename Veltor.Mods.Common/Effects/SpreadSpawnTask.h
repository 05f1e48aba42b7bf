#pragma once

// The end-of-frame task of a component that throws out drifting sprites
// (debris, sparks): one SpreadEffect from the entity's centre plus the
// component's spawn offset, with the component's look and ranges.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Veltor {
class SequenceCache;
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

// What the spawning component's configuration gives the effect.
struct SpreadSpawnSettings {
    std::string Image;
    std::vector<std::string> Sequences;
    std::string Palette;
    bool UsePlayerPalette = false;
    std::vector<int32_t> LifetimeRange;
    std::vector<WorldLength> SpeedRange;
    std::vector<WorldLength> RiseRange;
    int32_t Spread = 0;
    int32_t TurnInterval = 0;
};

// The settings and the sequences must outlive the task and its effect (they
// are the rules' and the shown world's). Null sequences (a world that shows
// no sprites) and an entity gone from the world by the end of the frame
// spawn nothing.
std::function<void(SimulationWorld&)> SpawnSpreadTask(const SimEntity& entity, const SpreadSpawnSettings& settings,
                                                      Int3Offset spawnOffset, TurnAngle facing,
                                                      const SequenceCache* sequences);

} // namespace Veltor::Common
