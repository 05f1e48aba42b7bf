#pragma once

// How a component shows its area on the ground (a capture area, while its
// rules ask for it): the outline of a set of cells following the terrain's
// slopes, or a circle around a point, one pixel wide in the given colour
// over a three-pixel dark edge. The components draw their areas through
// these alone; the draw items stay behind them.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <vector>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

// Null for a world without a map or map rules.
RenderablePtr CellAreaOutline(const SimulationWorld& world, std::vector<PackedCell> cells, ArgbColor colour);
RenderablePtr GroundCircle(Int3Position centre, int32_t radius, ArgbColor colour);

} // namespace Veltor::Common
