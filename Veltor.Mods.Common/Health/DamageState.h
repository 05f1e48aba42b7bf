#pragma once

// How hurt an entity is, as one flag bit: the same values SimEntity's
// DamageState answers. The boundaries belong to the milder state: exactly
// 75 % is Scratched, 50 % Damaged, 25 % Battered.

#include <cstdint>

namespace Veltor::Common {

enum class DamageState : int32_t {
    Intact = 1,
    Scratched = 2,
    Damaged = 4,
    Battered = 8,
    Crippled = 16,
    Wrecked = 32,
};

// The state of hitPoints out of maxHitPoints; the products are taken in 64
// bits, so the comparisons are exact for any int32 values.
constexpr DamageState ClassifyDamageState(int32_t hitPoints, int32_t maxHitPoints) noexcept {
    if (hitPoints == maxHitPoints) return DamageState::Intact;
    if (hitPoints < 1) return DamageState::Wrecked;
    const int64_t hp = 100 * static_cast<int64_t>(hitPoints);
    const int64_t max = maxHitPoints;
    if (hp < 25 * max) return DamageState::Crippled;
    if (hp < 50 * max) return DamageState::Battered;
    if (hp < 75 * max) return DamageState::Damaged;
    return DamageState::Scratched;
}

} // namespace Veltor::Common
