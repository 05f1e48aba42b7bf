#pragma once

// One tick of flight, shared by every flying action: a step forward that
// turns, rolls, pitches and climbs within the climb angle, and a purely
// vertical step at the vertical speed.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class AirMover;

// Moves by the override, or one step at the movement speed (along the
// desired facing for a mover that slides, else along its current facing),
// turning towards the desired facing. The height changes towards the
// desired one by at most the climb angle's share of the horizontal move, so
// a move without a horizontal part keeps its height.
void FlightStep(SimEntity& entity, AirMover& mover, TurnAngle desiredFacing, int32_t desiredHeight,
                Int3Offset moveOverride, bool idleTurn);
inline void FlightStepPlain(SimEntity& entity, AirMover& mover, TurnAngle desiredFacing, int32_t desiredHeight,
                            bool idleTurn) {
    FlightStep(entity, mover, desiredFacing, desiredHeight, Int3Offset(), idleTurn);
}
// Turns by the plain turn step and moves straight up or down by at most the
// vertical speed; false when already at the desired height.
bool AdjustAltitude(SimEntity& entity, AirMover& mover, TurnAngle desiredFacing, int32_t desiredHeight, bool idleTurn);
// The radius of the circle flown at the speed and turn step; 0 for a turn
// step below 1.
constexpr int32_t TurnRadius(int32_t speed, int32_t turnSpeed) noexcept {
    return turnSpeed < 1 ? 0 : speed * 180 / turnSpeed;
}

} // namespace Veltor::Common
