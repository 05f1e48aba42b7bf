#pragma once

// Where the cells of a movement path lie: each cell's centre on its own
// movement layer, and the midpoint of two such cells.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

// The centre of a cell on its own layer: the map's for layer 0, else that
// of the custom movement layer of the cell's layer byte in the world's cell
// occupancy map. InvalidCastError when the world's cell index is no such
// map, IndexOutOfRangeError for a layer byte beyond its layers and
// NullReferenceError for a byte no layer uses.
Int3Position CellCentreOnLayer(const SimulationWorld& world, PackedCell cell);
// Halfway between the two cell centres (CellCentreOnLayer), each
// coordinate truncated toward zero.
Int3Position CellsMidpoint(const SimulationWorld& world, PackedCell a, PackedCell b);

} // namespace Veltor::Common
