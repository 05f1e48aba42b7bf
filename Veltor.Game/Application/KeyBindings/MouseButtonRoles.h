#pragma once

// Which pointer button has which role, by the game settings' SwapMouseButtons
// option, read at every call so that a changed setting applies at once. The
// primary button gives orders (Right, or Left when swapped); the secondary
// one selects (Left, or Right when swapped).

#include "Veltor.Game/Input/PointerInput.h"

namespace Veltor {

PointerButtons PrimaryMouseButton();
PointerButtons SecondaryMouseButton();

} // namespace Veltor
