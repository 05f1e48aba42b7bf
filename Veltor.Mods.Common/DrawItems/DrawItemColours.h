#pragma once

// Colours the rules' draw items share.

#include "Veltor.Game/Primitives/ArgbColor.h"

#include <cstdint>

namespace Veltor {
class HealthSource;
} // namespace Veltor

namespace Veltor::Common {

// Each colour channel halved, rounding down; the alpha is the colour's own
// when keepAlpha is set, otherwise opaque.
ArgbColor DarkenColour(ArgbColor colour, bool keepAlpha);
// Red at damage state 16, yellow at 8, otherwise lime green.
ArgbColor DamageStateColour(int32_t damageState);
ArgbColor DamageStateColour(const HealthSource& health);

} // namespace Veltor::Common
