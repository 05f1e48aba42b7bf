#pragma once

// The process's own generator for purely cosmetic choices (which track
// plays first, a random decoration): seeded from the clock when first used,
// belonging to no world, never synchronised. Game thread only.

#include "Veltor.Game/Primitives/MtRandom.h"

namespace Veltor {

MtRandom& ProcessRandom();

} // namespace Veltor
