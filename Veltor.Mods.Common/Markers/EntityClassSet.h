#pragma once

// The classes an entity belongs to as its class set names them (its own
// registry of flag names), for rules that sort entities by what they are.

#include "Veltor.Game/Support/Collections/FlagSet64.h"

namespace Veltor::Common {

struct EntityClassTag {};
using EntityClassSet = FlagSet64<EntityClassTag>;

} // namespace Veltor::Common
