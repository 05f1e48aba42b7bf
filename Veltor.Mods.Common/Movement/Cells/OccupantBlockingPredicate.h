#pragma once

// The may-enter test's question about one occupant of a cell, bound to the
// movement rules, the moving entity, the entity to ignore, the cell and the
// check level: whether the occupant blocks, with the flags of the cell's
// occupancy summary (refreshed first when the cell was marked).

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Movement/Cells/CellOccupant.h"

#include <cstdint>

namespace Veltor::Common {

class TerrainMovementRules;

class OccupantBlockingPredicate {
public:
    OccupantBlockingPredicate(TerrainMovementRules& rules, const MoverIdentity& mover, const SimEntity* ignoredEntity,
                              PackedCell cell, int32_t checkLevel) noexcept
        : rules_(&rules), mover_(&mover), ignoredEntity_(ignoredEntity), cell_(cell), checkLevel_(checkLevel) {}

    bool operator()(const CellOccupant& occupant) const;

private:
    TerrainMovementRules* rules_;
    const MoverIdentity* mover_;
    const SimEntity* ignoredEntity_;
    PackedCell cell_;
    int32_t checkLevel_;
};

} // namespace Veltor::Common
