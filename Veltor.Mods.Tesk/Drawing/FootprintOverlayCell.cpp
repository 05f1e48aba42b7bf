/*
 * Works out which footprint cells get an overlay animation, and the sequence, frame, offset and
 * depth of each. Callers take the cell list first, then build one value per cell and read it back
 * through the small functions here, which keep no state.
 */
#include "Veltor.Mods.Tesk/Drawing/FootprintOverlayCell.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"

#include <algorithm>

namespace Veltor::Tesk {

int32_t FrameIndexOf(const FootprintOverlayCell& cell) { return cell.Index; }

Int3Offset OffsetOf(const FootprintOverlayCell& cell) { return cell.Offset; }

int32_t DepthOf(const FootprintOverlayCell& cell, Int3Offset centreOffset) {
    return -512 - cell.Offset.Y - centreOffset.Y;
}

std::vector<CellOffset> FootprintOverlayCellOffsets(int32_t width, int32_t height, bool singleRow) {
    std::vector<CellOffset> cells;
    // Leaving early also keeps a negative size from turning into a huge unsigned count in the
    // reserve below.
    if (width <= 0 || height <= 0) return cells;
    const int32_t rows = std::min(singleRow ? 1 : 2, height);
    // A footprint 2 wide and 3 high gives rows 2 and firstRow 1, so the cells are (0,1), (1,1),
    // (0,2), (1,2).
    const int32_t firstRow = height - rows;
    cells.reserve(static_cast<size_t>(rows) * static_cast<size_t>(width));
    for (int32_t row = firstRow; row < height; ++row)
        for (int32_t x = 0; x < width; ++x) cells.emplace_back(x, row);
    return cells;
}

std::string FootprintTerrainSequence(std::string_view sequence, std::string_view terrainType) {
    std::string name(sequence);
    name += FootprintTerrainSeparator;
    name += terrainType;
    return name;
}

std::string FootprintCellSequence(const GridMap& map, PackedCell cell, const SpriteAnimation& animation,
                                  const std::string& sequence) {
    // Tested before the terrain lookup, which needs both a cell on the tiles and the map's rules.
    if (!map.Tiles().Contains(cell) || map.Rules() == nullptr) return sequence;
    const std::string_view terrain = map.Rules()->TileSet().TerrainTypeName(map.TerrainTypeIndexOfCell(cell));
    std::string variant = FootprintTerrainSequence(sequence, terrain);
    return animation.HasSequence(variant) ? variant : sequence;
}

} // namespace Veltor::Tesk
