#pragma once

// The hand-over of a shot to its weapon, shared by the projectile kinds:
// the impact args copied from the launch with the position and the
// orientation of the hit, then the weapon's warheads at the target.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

namespace Veltor {
class CommandTarget;
class IntRotation;
struct ProjectileArgs;
}

namespace Veltor::Common {

// The elevation of the direction as an angle: the yaw of (-Z, -horizontal
// length, 0).
TurnAngle PitchOf(Int3Offset direction);

// Runs the launch's weapon at the target with impact args made from the
// launch, placed at position and turned by (0, PitchOf(direction), yaw).
// ArgumentNullError for a launch without weapon or firer.
void HandOverImpact(const ProjectileArgs& args, const CommandTarget& target, Int3Position position,
                    Int3Offset direction, TurnAngle yaw);
// The same, turned by the given orientation.
void HandOverImpact(const ProjectileArgs& args, const CommandTarget& target, Int3Position position,
                    const IntRotation& orientation);

} // namespace Veltor::Common
