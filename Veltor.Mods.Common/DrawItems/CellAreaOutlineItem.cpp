/*
 * Draws the border of a cell set by checking the four neighbours of each cell and drawing an edge
 * where the neighbour is not a member. Draw hands the item's stored inputs to the static
 * DrawOutline, which keeps no state and so also works without an item. DrawOutline takes the edge
 * order from EdgeTable and the corner heights from the grid's ramp shapes, then projects both ends
 * of an edge into view pixels.
 */
#include "Veltor.Mods.Common/DrawItems/CellAreaOutlineItem.h"

#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Map/TerrainTileInfo.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

#include <algorithm>

namespace Veltor::Common {

const std::array<std::pair<CellOffset, int32_t>, 4>& CellAreaOutlineItem::EdgeTable() {
    // The second number is both the edge and its first corner, so it has to match the corner order
    // of the ramp shapes. Edge 3, for example, faces the cell at x - 1 and runs from corner 3 back
    // to corner 0.
    static const std::array<std::pair<CellOffset, int32_t>, 4> table{{
        {CellOffset(0, -1), 0},
        {CellOffset(1, 0), 1},
        {CellOffset(0, 1), 2},
        {CellOffset(-1, 0), 3},
    }};
    return table;
}

CellAreaOutlineItem::CellAreaOutlineItem(const GridMap& map, const MapTileSet& tileSet, HiddenTest hidden,
                                         std::vector<PackedCell> cells, ArgbColor colour, ArgbColor contrastColour,
                                         float width, float contrastWidth)
    : map_(&map), tileSet_(&tileSet), hidden_(std::move(hidden)), cells_(std::move(cells)), colour_(colour),
      contrastColour_(contrastColour), width_(width), contrastWidth_(contrastWidth) {}

RenderablePtr CellAreaOutlineItem::WithZOffset(int32_t) const { return std::make_shared<CellAreaOutlineItem>(*this); }

// The offset is ignored because the outline's place follows from its cells alone.
RenderablePtr CellAreaOutlineItem::OffsetBy(Int3Offset) const { return std::make_shared<CellAreaOutlineItem>(*this); }

void CellAreaOutlineItem::DrawOutline(const WorldDrawView& view, ColourDrawer& screen, const GridMap& map,
                                      const MapTileSet& tileSet, const HiddenTest& hidden,
                                      std::span<const PackedCell> cells, ArgbColor colour, ArgbColor contrastColour,
                                      float width, float contrastWidth) {
    if (width == 0 && contrastWidth == 0) return;
    const auto ramps = map.Shape().Ramps();
    for (PackedCell cell : cells) {
        // This test must come before the tile is read below, as the cell indexes the tile layer
        // directly.
        if (!map.Tiles().Contains(cell)) continue;
        if (hidden && hidden(cell)) continue;
        TerrainTileInfo info;
        // A tile without info counts as ramp type 0 and is still outlined.
        const uint8_t rampType = tileSet.TryGetTileInfo(map.Tiles()[cell], info) ? info.RampType : uint8_t{0};
        // A ramp the grid does not know has no corners to draw.
        if (rampType >= ramps.size()) continue;
        const RampShape& ramp = ramps[rampType];
        // The corner offsets carry their own heights, so the ramp's centre height is taken off the
        // cell centre first; otherwise it would count twice.
        const Int3Position base = map.CellCentre(cell) - Int3Offset(0, 0, ramp.CentreHeight());
        for (const auto& [offset, edge] : EdgeTable()) {
            // Membership is tested against the whole list, including cells skipped above, so no
            // edge is drawn towards a hidden member. The search is linear, which makes the work
            // grow with the square of the cell count.
            if (std::find(cells.begin(), cells.end(), cell + offset) != cells.end()) continue;
            auto corner = [&](int32_t k) {
                Int3Position p = base + ramp.Corners()[static_cast<std::size_t>(k)];
                return ViewPoint(view, view.ScreenPositionWithDepth(p));
            };
            Float3Vector a = corner(edge);
            Float3Vector b = corner((edge + 1) % 4);
            // The contrast line goes first so that the main line lies on top; a wider contrast
            // line then shows as a rim on both sides.
            if (contrastWidth > 0) screen.DrawLine(a, b, contrastWidth, contrastColour);
            if (width > 0) screen.DrawLine(a, b, width, colour);
        }
    }
}

void CellAreaOutlineItem::Draw(const WorldDrawView& view, ColourDrawer&, ColourDrawer& screen) const {
    DrawOutline(view, screen, *map_, *tileSet_, hidden_, cells_, colour_, contrastColour_, width_, contrastWidth_);
}

} // namespace Veltor::Common
