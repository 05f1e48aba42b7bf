#include "Veltor.Mods.Common/Movement/Cells/OccupantBlockingPredicate.h"

#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

namespace Veltor::Common {

bool OccupantBlockingPredicate::operator()(const CellOccupant& occupant) const {
    return rules_->IsBlockedBy(*mover_, occupant, ignoredEntity_, checkLevel_,
                               rules_->GetOccupancySummary(cell_).Flags);
}

} // namespace Veltor::Common
