#pragma once

// Whether the owner of a moving entity has explored a cell, for the orders
// that may not go into unexplored terrain. Without an entity, an owner or
// an owner's visibility layer every cell counts as explored.

#include "Veltor.Game/Primitives/PackedCell.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

bool IsExploredByOwner(const SimEntity* entity, PackedCell cell);

} // namespace Veltor::Common
