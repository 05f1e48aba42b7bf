/*
 * Reduces lists of weapons, attack components and reveal sources to the one range or source that
 * an attack works with. Each function makes a single pass, changes nothing and accepts an empty
 * list.
 */
#include "Veltor.Mods.Common/Combat/Attacks/AttackRangeBand.h"

#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/RevealRangeSource.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"

#include <algorithm>
#include <limits>

namespace Veltor::Common {

bool IsWeaponReady(const WeaponMount& weapon) noexcept { return !weapon.IsDisabled() && !weapon.IsPaused(); }

AttackRangeBand RangeBandOf(std::span<WeaponMount* const> chosen) {
    int32_t nearLimit = 0;
    int32_t farLimit = std::numeric_limits<int32_t>::max();
    bool anyReady = false;
    int32_t farthest = 0;
    for (const WeaponMount* weapon : chosen) {
        const int32_t maximum = weapon->MaximumRange().Length;
        // Taken before the readiness test, so that paused weapons still give a distance to
        // approach to when none is ready.
        farthest = std::max(farthest, maximum);
        if (!IsWeaponReady(*weapon)) continue;
        anyReady = true;
        nearLimit = std::max(nearLimit, weapon->Definition().MinRange.Length);
        farLimit = std::min(farLimit, maximum);
    }
    if (!anyReady) return {WorldLength::Zero, WorldLength(farthest)};
    // Ready weapons reaching 2 to 8 and 3 to 6 give 3 to 6. Bands that do not overlap, such as 5
    // to 10 and 0 to 4, give a minimum above the maximum.
    return {WorldLength(nearLimit), WorldLength(farLimit)};
}

WorldLength CombinedReach(std::span<AttackComponent* const> attacks, const CommandTarget& target) {
    int32_t reach = 0;
    for (const AttackComponent* attack : attacks) reach = std::max(reach, attack->MaximumRangeVersus(target).Length);
    return WorldLength(reach);
}

const RevealRangeSource* PickRevealRangeSource(std::span<RevealRangeSource* const> sources) {
    const RevealRangeSource* best = nullptr;
    for (const RevealRangeSource* source : sources) {
        if (source->IsRevealPaused()) continue;
        // The strict comparison keeps the first of equal sources, so the choice depends on list
        // order.
        if (best == nullptr || source->RevealRange().Length > best->RevealRange().Length) best = source;
    }
    return best;
}

} // namespace Veltor::Common
