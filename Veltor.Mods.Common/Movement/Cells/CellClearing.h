#pragma once

// Tells the entities that share a cell with a mover coming into it that
// they are being run over or landed on (or are about to be): each occupant
// standing at ground level whose clearance components accept the mover's
// clearance classes hears it through its clearance listeners, once per
// accepting component. The mover itself is skipped.

#include <set>
#include <span>
#include <string>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class CellClearanceListener;

// Which of the listener's notices is sent.
using ClearanceNotice = void (CellClearanceListener::*)(SimEntity& occupant, SimEntity& mover);

void NotifyCellOccupants(SimEntity& mover, std::span<SimEntity* const> occupants,
                         const std::set<std::string>& clearanceClasses, ClearanceNotice notice);

} // namespace Veltor::Common
