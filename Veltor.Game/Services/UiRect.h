#pragma once

// The rectangle of widget bounds: X, Y, Width, Height in pixels, with
// half-open containment. It is the engine's IntRect under the name the
// widget code uses, so the two convert freely.

#include "Veltor.Game/Primitives/IntRect.h"

namespace Veltor {

using UiRect = IntRect;

} // namespace Veltor
