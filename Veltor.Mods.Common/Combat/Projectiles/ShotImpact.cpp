/*
 * Turns a finished hit into a call of the weapon's Impact. The overload with a direction works out
 * the orientation and passes it to the other, which does the hand-over.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/ShotImpact.h"

#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

// Height becomes the sideways part of a flat vector: (300, 400, 100) gives (-100, -500, 0), whose
// yaw is the pitch.
TurnAngle PitchOf(Int3Offset direction) { return Int3Offset(-direction.Z, -direction.HorizontalLength(), 0).Yaw(); }

void HandOverImpact(const ProjectileArgs& args, const CommandTarget& target, Int3Position position,
                    Int3Offset direction, TurnAngle yaw) {
    HandOverImpact(args, target, position, IntRotation(TurnAngle::Zero, PitchOf(direction), yaw));
}

void HandOverImpact(const ProjectileArgs& args, const CommandTarget& target, Int3Position position,
                    const IntRotation& orientation) {
    if (args.Weapon == nullptr) throw ArgumentNullError("args.Weapon");
    // The hit's orientation and position are set after the copy, so they replace whatever the
    // launch supplied.
    ImpactArgs data(args);
    data.impactOrientation = orientation;
    data.impactPosition = position;
    args.Weapon->Impact(target, data);
}

} // namespace Veltor::Common
