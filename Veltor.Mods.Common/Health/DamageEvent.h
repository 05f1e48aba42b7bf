#pragma once

// One change of an entity's hit points, made once and handed to every
// listener of that change: the record actually applied (after the damage
// modifiers), the entity that caused it (null for none) and the states
// before and after.

#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Mods.Common/Health/DamageState.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

struct DamageEvent {
    DamageRecord Damage;
    SimEntity* Attacker = nullptr;
    DamageState NewState = DamageState::Intact;
    DamageState PreviousState = DamageState::Intact;
};

} // namespace Veltor::Common
