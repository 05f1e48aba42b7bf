#pragma once

// Firing a weapon of the rules straight at a point, without a mount or a
// projectile launch: what components that go off by themselves (a blast on
// death, a timed charge) share.

#include "Veltor.Game/Primitives/Int3Position.h"

namespace Veltor {
class SimEntity;
class WeaponDefinition;
} // namespace Veltor

namespace Veltor::Common {

// The weapon's impact at the position, fired by the source.
void DetonateWeapon(const WeaponDefinition& weapon, Int3Position at, SimEntity& source);

// One of the weapon's report sounds at the position, when it has any and a
// sound player is installed. Which one plays is no part of the match: the
// world's local generator picks it.
void PlayWeaponReport(const WeaponDefinition& weapon, SimEntity& entity, Int3Position at);

} // namespace Veltor::Common
