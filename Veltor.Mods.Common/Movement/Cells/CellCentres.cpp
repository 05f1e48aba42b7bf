/*
 * Turns packed cells into world positions. CellsMidpoint resolves both of its cells through
 * CellCentreOnLayer, so the two may lie on different layers and either can raise the errors of
 * that lookup. Nothing is cached: the map or the layer list is read again on each call.
 */
#include "Veltor.Mods.Common/Movement/Cells/CellCentres.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Cells/CellOccupancyMap.h"
#include "Veltor.Mods.Common/Movement/Layers/CustomMovementLayer.h"

#include <fmt/format.h>

#include <vector>

namespace Veltor::Common {

Int3Position CellCentreOnLayer(const SimulationWorld& world, PackedCell cell) {
    const uint8_t layer = cell.Layer();
    if (layer == 0) {
        const GridMap* map = world.Map();
        if (map == nullptr) throw NullReferenceError("The world has no map.");
        return map->CellCentre(cell);
    }
    // The cast also yields null for a null index, so a world without one ends in the same
    // InvalidCastError.
    const auto* occupancy = dynamic_cast<const CellOccupancyMap*>(world.CellIndex());
    if (occupancy == nullptr)
        throw InvalidCastError(fmt::format("The cell {} lies on movement layer {}, but the world's cell index holds no "
                                           "movement layers.",
                                           cell.ToString(), layer));
    const std::vector<CustomMovementLayer*>& layers = occupancy->MovementLayers();
    // An occupancy map that keeps the default ground-only list has size 1, so layer 1 or above
    // stops here.
    if (layer >= layers.size())
        throw IndexOutOfRangeError(fmt::format("The cell {} lies on movement layer {}, which the world does not have.",
                                               cell.ToString(), layer));
    const CustomMovementLayer* custom = layers[layer];
    if (custom == nullptr)
        throw NullReferenceError(
            fmt::format("The cell {} lies on movement layer {}, which is not in use.", cell.ToString(), layer));
    return custom->CellCentre(cell);
}

Int3Position CellsMidpoint(const SimulationWorld& world, PackedCell a, PackedCell b) {
    const Int3Position ca = CellCentreOnLayer(world, a);
    const Int3Position cb = CellCentreOnLayer(world, b);
    // An odd difference rounds toward the first cell: from 0 to 3 gives 0 + 3 / 2 = 1, from 3 to 0
    // gives 3 + (-3) / 2 = 2, so swapping the cells can change the result.
    return Int3Position(ca.X + (cb.X - ca.X) / 2, ca.Y + (cb.Y - ca.Y) / 2, ca.Z + (cb.Z - ca.Z) / 2);
}

} // namespace Veltor::Common
