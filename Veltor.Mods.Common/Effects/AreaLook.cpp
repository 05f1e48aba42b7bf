/*
 * Builds the draw items for a component's area, as a cell outline or a circle. Both share the edge
 * colour and the widths, so the two shapes match.
 */
#include "Veltor.Mods.Common/Effects/AreaLook.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/DrawItems/CellAreaOutlineItem.h"
#include "Veltor.Mods.Common/DrawItems/RangeCircleItem.h"

namespace Veltor::Common {

namespace {

// Opaque black: alpha is 0xFF, the other channels zero.
constexpr ArgbColor EdgeColour{0xFF000000u};

} // namespace

RenderablePtr CellAreaOutline(const SimulationWorld& world, std::vector<PackedCell> cells, ArgbColor colour) {
    const GridMap* map = world.Map();
    // The rules are needed too, since the item takes their tile set.
    if (map == nullptr || map->Rules() == nullptr) return nullptr;
    return std::make_shared<CellAreaOutlineItem>(*map, map->Rules()->TileSet(), CellAreaOutlineItem::HiddenTest{},
                                                 std::move(cells), colour, EdgeColour, 1.0F, 3.0F);
}

RenderablePtr GroundCircle(Int3Position centre, int32_t radius, ArgbColor colour) {
    return std::make_shared<RangeCircleItem>(centre, radius, 0, colour, 1.0F, EdgeColour, 3.0F);
}

} // namespace Veltor::Common
