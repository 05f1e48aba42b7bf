#pragma once

// How the local player aims a charged ability, as the ability tells it; the
// user interface opens the input mode that fits (UI/Aiming/AbilityAiming).

#include <cstdint>

namespace Veltor::Common {

enum class AimingStyle : int32_t {
    // A map cell, with the primary button.
    Cell,
    // A cell and the footprint of cells around it (area flag grants).
    Footprint,
    // A cell and a heading dragged towards a ring of arrows.
    Heading,
    // A cell an entity of the ability's kind could be made on.
    Spawn,
    // A cell, with a ring of the ability's reach around the pointer.
    RadiusRing,
    // No aim: the ability's command goes at once, for the timer's entity.
    Immediate,
    // The ability's own aiming, which it starts in ChargedAbility::BeginAiming.
    Own,
};

} // namespace Veltor::Common
