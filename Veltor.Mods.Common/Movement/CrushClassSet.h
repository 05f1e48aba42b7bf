#pragma once

// The classes of crushing: what a crusher can crush and what a crushable
// entity can be crushed by (its own registry of flag names).

#include "Veltor.Game/Support/Collections/FlagSet64.h"

namespace Veltor::Common {

struct CrushClassTag {};
using CrushClassSet = FlagSet64<CrushClassTag>;

} // namespace Veltor::Common
