#pragma once

// What the bodies that watch their neighbours through the world's cell
// owner grid share: the owner of the cell at an offset from the entity's,
// a cosmetic pick from a list of names, and a refresh of a body at the end
// of the frame while its entity lives.

#include "Veltor.Game/Primitives/CellOffset.h"

#include <functional>
#include <string>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class CellOwnerGrid;

// Null without a grid or an owner.
SimEntity* NeighbourAt(const CellOwnerGrid* grid, const SimEntity& entity, CellOffset offset);
// One name of the list drawn with the process's cosmetic generator; the
// list must not be empty.
const std::string& PickNeighbourSequence(const std::vector<std::string>& names);
// Runs the update with the entity at the end of the frame, unless the
// entity is gone or disposed by then. The update must stay valid as long as
// the entity does.
void RefreshAtFrameEnd(SimEntity& entity, std::function<void(SimEntity&)> update);

} // namespace Veltor::Common
