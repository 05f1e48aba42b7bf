/*
 * Reads from a weapon mount whether it is enabled and what share of its reload remains.
 */
#include "Veltor.Mods.Common/Combat/Weapons/ReloadDisplaySelectors.h"

#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"

namespace Veltor::Common {

bool ReloadDisplaySelectors::IsMountEnabled(const WeaponMount& mount) noexcept { return !mount.IsDisabled(); }

float ReloadDisplaySelectors::ReloadRemainingFraction(const WeaponMount& mount) noexcept {
    // The casts avoid integer division: 15 of 60 gives 0.25, not 0.
    return static_cast<float>(mount.FireDelayLeft()) / static_cast<float>(mount.Definition().ReloadDelay);
}

} // namespace Veltor::Common
