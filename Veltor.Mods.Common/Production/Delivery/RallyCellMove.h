#pragma once

// The move that takes a produced unit to one cell of its producer's rally
// path: a ground mover's move to the cell (evaluating the nearest cell it
// can reach), a flying mover's flight to within the range of it. Null for
// a unit with neither: it stays where it appeared.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor {
class EntityAction;
class SimEntity;
}

namespace Veltor::Common {

std::shared_ptr<EntityAction> RallyCellMove(SimEntity& unit, PackedCell cell, int32_t rangeCells,
                                            std::optional<ArgbColor> lineColour);

// Whether the unit has a mover that RallyCellMove can use.
bool HasRallyMover(const SimEntity& unit) noexcept;

} // namespace Veltor::Common
