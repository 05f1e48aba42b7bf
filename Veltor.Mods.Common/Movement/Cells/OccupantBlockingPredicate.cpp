/*
 * Hands one occupant to the bound rules, reading the cell's occupancy flags at each call rather
 * than at construction.
 */
#include "Veltor.Mods.Common/Movement/Cells/OccupantBlockingPredicate.h"

#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

namespace Veltor::Common {

bool OccupantBlockingPredicate::operator()(const CellOccupant& occupant) const {
    return rules_->IsBlockedBy(*mover_, occupant, ignoredEntity_, checkLevel_, rules_->OccupancyFlags(cell_));
}

} // namespace Veltor::Common
