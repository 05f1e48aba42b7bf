#pragma once

// The outer border of a set of map cells in view pixels, following the
// slope of each cell's terrain: an edge towards a neighbour that is in the
// set is left out, so the set shows as one shape. Each edge is drawn in the
// contrast colour first and then in the main colour; a pass whose width is
// not above 0 is left out. Cells outside the map data, hidden from the
// local view or with a ramp the grid does not know are skipped. It reports
// the world origin, and its copies are equal to it.

#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace Veltor {
class GridMap;
class MapTileSet;
} // namespace Veltor

namespace Veltor::Common {

class CellAreaOutlineItem final : public OverlayDrawItem {
public:
    // Whether the local view may not see a cell; none hides nothing.
    using HiddenTest = std::function<bool(PackedCell)>;

    // The neighbour each edge faces, edge e running from corner e to corner
    // e + 1 of the cell's ramp.
    static const std::array<std::pair<CellOffset, int32_t>, 4>& EdgeTable();

    // The map and tile set must outlive the item.
    CellAreaOutlineItem(const GridMap& map, const MapTileSet& tileSet, HiddenTest hidden, std::vector<PackedCell> cells,
                        ArgbColor colour, ArgbColor contrastColour, float width, float contrastWidth);

    static void DrawOutline(const WorldDrawView& view, ColourDrawer& screen, const GridMap& map,
                            const MapTileSet& tileSet, const HiddenTest& hidden, std::span<const PackedCell> cells,
                            ArgbColor colour, ArgbColor contrastColour, float width, float contrastWidth);

    Int3Position Position() const override { return {}; }
    int32_t ZOffset() const override { return 0; }
    RenderablePtr WithZOffset(int32_t) const override;
    RenderablePtr OffsetBy(Int3Offset) const override;
    void Draw(const WorldDrawView& view, ColourDrawer& world, ColourDrawer& screen) const override;

private:
    const GridMap* map_;
    const MapTileSet* tileSet_;
    HiddenTest hidden_;
    std::vector<PackedCell> cells_;
    ArgbColor colour_;
    ArgbColor contrastColour_;
    float width_;
    float contrastWidth_;
};

} // namespace Veltor::Common
