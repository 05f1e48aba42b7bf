#pragma once

// What a weapon's launch tells the helpers that scale a shot: the weapon,
// the percentage modifiers of the firer that apply to inaccuracy and to
// range, and where the shot starts and aims.

#include "Veltor.Game/Primitives/Int3Position.h"

#include <cstdint>
#include <vector>

namespace Veltor {
class WeaponDefinition;
}

namespace Veltor::Common {

struct ProjectileLaunchArgs {
    const WeaponDefinition* Weapon = nullptr;
    std::vector<int32_t> InaccuracyModifiers;
    std::vector<int32_t> RangeModifiers;
    Int3Position Source{};
    Int3Position TargetPosition{};
};

} // namespace Veltor::Common
