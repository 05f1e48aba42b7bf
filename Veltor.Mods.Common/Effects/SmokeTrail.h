#pragma once

// The puffs of smoke a flying shot leaves: a countdown (the first delay,
// then the interval) goes down every tick; when it drops below 0, and the
// shot allows it, a one-shot puff is queued for the end of the frame at
// the trail point, facing the shot's way, with one of the sequences drawn
// from the world's shared generator in that task, not seen through fog.
// Without an image there is no trail. The sequence is drawn also in a
// world that shows no sprites (no sequences given), which then adds no
// puff, so that every machine draws alike.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Veltor {
class SequenceCache;
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

struct SmokeTrailSettings {
    std::string Image;
    std::vector<std::string> Sequences;
    std::string Palette;
    bool PlayerPalette = false;
    int32_t Interval = 2;
};

class SmokeTrail {
public:
    // The sequences must outlive the trail's queued tasks (they are the
    // presenter's).
    SmokeTrail(SmokeTrailSettings settings, const SequenceCache& sequences, int32_t firstDelay);
    // Null sequences: a world without sprites.
    SmokeTrail(SmokeTrailSettings settings, const SequenceCache* sequences, int32_t firstDelay);

    // One tick of the shot; true when it queued a puff. The source gives the
    // player palette.
    bool Tick(SimulationWorld& world, const SimEntity* source, Int3Position point, TurnAngle facing,
              bool mayPuff = true);
    // The facing is asked when the puff is made, at the end of the frame;
    // the source must stay valid until then.
    bool Tick(SimulationWorld& world, const SimEntity* source, Int3Position point, std::function<TurnAngle()> facing,
              bool mayPuff = true);

    int32_t Countdown() const noexcept { return countdown_; }

private:
    SmokeTrailSettings settings_;
    const SequenceCache* sequences_;
    int32_t countdown_;
};

} // namespace Veltor::Common
