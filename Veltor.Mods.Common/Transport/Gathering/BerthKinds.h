#pragma once

// The kinds of service that a berth host offers and that its visitors use
// (unloading resources, repairs, ...): a host and a client fit when their
// kind sets meet.

#include "Veltor.Game/Support/Collections/FlagSet64.h"

namespace Veltor::Common {

struct BerthKindTag {};
using BerthKindSet = FlagSet64<BerthKindTag>;

} // namespace Veltor::Common
