#pragma once

// The end-of-frame task of a component that plays a one-shot animation at a
// stored place and facing (a death puff, a muzzle flash left behind).

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <functional>
#include <string>
#include <vector>

namespace Veltor {
class MtRandom;
class SequenceCache;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

// What the spawning component's configuration gives the animation.
struct AnimationSpawnSettings {
    std::string Image;
    std::vector<std::string> Sequences;
    std::string Palette;
    bool VisibleThroughFog = false;
};

// The sequence is drawn when the task runs, from `random`: by default the
// engine's own generator of sounds and music, never the world's shared one,
// since the pick only changes what is shown. The settings and the sequences
// must outlive the task and its effect. Null sequences (a world that shows
// no sprites) or no sequence names play nothing.
std::function<void(SimulationWorld&)> SpawnAnimationTask(const AnimationSpawnSettings& settings, Int3Position position,
                                                         TurnAngle facing, const SequenceCache* sequences,
                                                         MtRandom* random = nullptr);

} // namespace Veltor::Common
