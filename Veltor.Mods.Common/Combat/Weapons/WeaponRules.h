#pragma once

// The weapons of the rules: each top-level entry of the content's weapon
// files is one weapon, under its key in lower case, built with the shared
// rules' projectiles and warheads.
//
//     cannon:
//         Range: 6c0
//         ReloadDelay: 40
//         Projectile: InstantImpact
//         Warhead@hit: Damage
//             Damage: 120

#include "Veltor.Game/Context/RuleSet.h"

namespace Veltor {
class TypeRegistry;
}

namespace Veltor::Common {

// The makers with the weapon maker set; the registry must outlive them.
RuleSetMakers WithWeapons(RuleSetMakers makers, const TypeRegistry& types);

} // namespace Veltor::Common
