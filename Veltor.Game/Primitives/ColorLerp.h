#pragma once

// Colour interpolation in single precision: each channel is
// (1 - t) * a + t * b truncated toward zero and masked to its byte, so a t
// outside 0..1 wraps a channel modulo 256 rather than saturating it.

#include "Veltor.Game/Primitives/ArgbColor.h"

namespace Veltor {

ArgbColor LerpColor(ArgbColor a, ArgbColor b, float t);

} // namespace Veltor
