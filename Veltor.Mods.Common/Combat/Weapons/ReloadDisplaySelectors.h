#pragma once

// What a reload display reads of its group's weapon mounts: which take
// part, and how much of the current reload is still to run.

namespace Veltor::Common {

class WeaponMount;

class ReloadDisplaySelectors {
public:
    static bool IsMountEnabled(const WeaponMount& mount) noexcept;
    // The mount's fire-delay counter over its weapon's reload delay: 1
    // right after a reload starts, falling to 0 when it is done. Display
    // only; the mount's configuration check keeps the reload delay above 0.
    static float ReloadRemainingFraction(const WeaponMount& mount) noexcept;
};

} // namespace Veltor::Common
