#pragma once

// The walk of a newly created mover over the cells it was created with: one
// scan-and-attack action per cell, in list order, each building its move to
// the cell (within one cell, with the start-up line colour) when it first
// runs, so that the entity fights what it meets on the way.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor {
class EntityAction;
class SimEntity;
}

namespace Veltor::Common {

inline constexpr ArgbColor StartupLineColour{0xFFFF4500};

// moveToCell(entity, cell): the move to within one cell of the cell, in
// StartupLineColour. Nothing for a missing or empty list.
void QueueStartupCellMoves(EntityAction& parent, SimEntity& entity, const std::optional<std::vector<PackedCell>>& cells,
                           const std::function<std::shared_ptr<EntityAction>(SimEntity&, PackedCell)>& moveToCell);

} // namespace Veltor::Common
