#pragma once

// What span pieces do after the ground under their cells changed: the
// entities standing there that can no longer stay are killed.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"

#include <optional>
#include <span>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

// Whether the entity's positioning component says it cannot stay in the
// cell: a ground mover whose terrain there is impassable, or a
// CellStayCheck that refuses it. An entity whose positioning cannot judge
// (none, or one that is neither) is never stranded.
bool IsStrandedIn(const SimEntity& entity, PackedCell cell);

// For each cell in order, every entity the world's cell index lists there
// that is stranded in it is killed by `killer` with the kinds. With a layer
// byte, each cell is looked at on that layer instead of its own.
void KillStrandedEntities(SimEntity& killer, std::span<const PackedCell> cells, DamageKindSet kinds,
                          std::optional<uint8_t> layer = std::nullopt);

} // namespace Veltor::Common
