/*
 * Walks the occupants, then the clearance components of each, and calls the chosen notice on the
 * occupant's listeners for every clearance that accepts the mover.
 */
#include "Veltor.Mods.Common/Movement/Cells/CellClearing.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Movement/Air/LandingInterfaces.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverListeners.h"

namespace Veltor::Common {

void NotifyCellOccupants(SimEntity& mover, std::span<SimEntity* const> occupants,
                         const std::set<std::string>& clearanceClasses, ClearanceNotice notice) {
    for (SimEntity* occupant : occupants) {
        if (occupant == &mover) continue;
        for (const LandingClearance& clearance : occupant->All<LandingClearance>()) {
            // A refusal only moves on to the occupant's next clearance. Two accepting clearances
            // and three listeners make six calls.
            if (!clearance.AllowsLanding(*occupant, mover, clearanceClasses) || !IsEntityAtGroundLevel(*occupant))
                continue;
            for (CellClearanceListener& listener : occupant->All<CellClearanceListener>())
                (listener.*notice)(*occupant, mover);
        }
    }
}

} // namespace Veltor::Common
