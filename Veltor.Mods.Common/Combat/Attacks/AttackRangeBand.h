#pragma once

// The small reductions the general attack action makes over its attack
// components and their weapons: which of them count, the band of distances
// from which the chosen weapons can all fire, the combined reach of the
// components, and the reveal source it approaches hidden targets through.

#include "Veltor.Game/Primitives/WorldLength.h"

#include <span>

namespace Veltor {
class CommandTarget;
}

namespace Veltor::Common {

class AttackComponent;
class RevealRangeSource;
class WeaponMount;

struct AttackRangeBand {
    WorldLength Minimum{};
    WorldLength Maximum{};
    friend bool operator==(const AttackRangeBand&, const AttackRangeBand&) = default;
};

// A weapon that can fire now: neither disabled nor paused. (The weapons
// chosen for a target never include disabled ones, but may include paused.)
bool IsWeaponReady(const WeaponMount& weapon) noexcept;

// Over the ready weapons: the largest minimum range and the smallest maximum
// range, so that every ready weapon can fire from inside the band. Without a
// ready weapon: from 0 to the largest maximum range of all of them. An empty
// list gives the empty band 0..0.
AttackRangeBand RangeBandOf(std::span<WeaponMount* const> chosen);

// The largest maximum range against the target of the components: the
// distance from which some component can start its attack. 0 for none.
WorldLength CombinedReach(std::span<AttackComponent* const> attacks, const CommandTarget& target);

// Of the sources that are not paused, the one with the largest reveal range
// (the first of equal ones); null when every source is paused or there is
// none.
const RevealRangeSource* PickRevealRangeSource(std::span<RevealRangeSource* const> sources);

} // namespace Veltor::Common
