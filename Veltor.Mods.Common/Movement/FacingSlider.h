#pragma once

// The map editor's facing slider of a mover kind: one full turn (0 to 1023)
// in 8 ticks. It shows the edited entity's facing init (the kind's initial
// facing without one) and, when moved, replaces that init with the slider
// value truncated toward zero.

#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Mods.Common/Data/EditorSliderOption.h"

#include <cstdint>

namespace Veltor::Common {

EditorSliderOption MakeFacingSlider(int32_t displayOrder, TurnAngle initialFacing);

} // namespace Veltor::Common
