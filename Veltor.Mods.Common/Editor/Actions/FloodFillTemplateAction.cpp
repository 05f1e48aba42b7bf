/*
 * Fills breadth first from a queue of rectangle corners. Each corner taken out is widened to a
 * full row span, the span is placed, and fitting neighbours above and below are queued. Every test
 * goes through CanFillAt, which reads the live tiles and so sees what was already placed.
 */
#include "Veltor.Mods.Common/Editor/Actions/FloodFillTemplateAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Mods.Common/Editor/History/EditorActionText.h"
#include "Veltor.Mods.Common/Terrain/TileTemplate.h"

#include <deque>
#include <string>

namespace Veltor::Common {

FloodFillTemplateAction::FloodFillTemplateAction(uint16_t templateId, GridMap& map, PackedCell cell)
    : placement_(map, templateId), cell_(cell) {
    description_ = EditorActionText::Id(EditorActionText::FilledTemplate, std::to_string(templateId));
}

// One unsuitable cell rejects the whole rectangle, so a strip narrower than the template stays
// unfilled.
bool FloodFillTemplateAction::CanFillAt(PackedCell cell, uint16_t startTemplate) const {
    const GridMap& map = placement_.Map();
    const CellValueGrid<TerrainTileRef>& tiles = map.Tiles();
    const Int2Size size = placement_.Template().TemplateSize;
    for (int32_t y = 0; y < size.Height; ++y)
        for (int32_t x = 0; x < size.Width; ++x) {
            const PackedCell covered = cell + CellOffset(x, y);
            if (!map.Contains(covered) || !tiles.Contains(covered) || tiles[covered].TemplateId != startTemplate)
                return false;
        }
    return true;
}

void FloodFillTemplateAction::Reapply() {
    GridMap& map = placement_.Map();
    const CellValueGrid<TerrainTileRef>& tiles = map.Tiles();
    const int32_t width = placement_.Template().TemplateSize.Width;
    const int32_t height = placement_.Template().TemplateSize.Height;
    // A template without positions would step nowhere.
    if (width <= 0 || height <= 0 || !tiles.Contains(cell_)) return;
    // Read before anything is placed, as the first placement may overwrite this cell.
    const uint16_t start = tiles[cell_].TemplateId;

    CellValueGrid<uint8_t> visited(map);
    std::deque<PackedCell> queue{cell_};
    const CellOffset across(width, 0);
    while (!queue.empty()) {
        const PackedCell c = queue.front();
        queue.pop_front();
        // Tested again because a span placed since the corner was queued may have covered it. If
        // the start cell itself does not fit, nothing is placed.
        if (!CanFillAt(c, start)) continue;
        PackedCell left = c;
        while (CanFillAt(left + CellOffset(-width, 0), start)) left = left + CellOffset(-width, 0);
        PackedCell right = c;
        while (CanFillAt(right + across, start)) right = right + across;
        // With width 2, a corner at x 6 and fits at 4, 2 and 8, the span runs from 2 to 8 and
        // places at 2, 4, 6 and 8.
        for (int32_t x = left.X(); x <= right.X(); x += width) {
            placement_.PlaceAt(PackedCell(x, c.Y()));
            for (const PackedCell next : {PackedCell(x, c.Y() - height), PackedCell(x, c.Y() + height)}) {
                // CanFillAt comes first, so visited is read only for a cell inside the map. The
                // mark lets this loop queue a given corner at most once.
                if (!CanFillAt(next, start) || visited[next] != 0) continue;
                queue.push_back(next);
                visited.Set(next, 1);
            }
        }
    }
}

} // namespace Veltor::Common
