#pragma once

// The pause a rule action queues as a child in front of its next step: it
// waits the given number of ticks (0 goes straight on) and a cancel ends it.
// The shared wait does exactly this, so the rules use it under their own
// name.

#include "Veltor.Mods.Common/Orders/WaitAction.h"

namespace Veltor::Tesk {

using TickDelayAction = Common::WaitAction;

} // namespace Veltor::Tesk
