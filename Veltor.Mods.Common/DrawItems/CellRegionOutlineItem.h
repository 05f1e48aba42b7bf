#pragma once

// The outline of every cell of a rectangular region in view pixels, after
// the slope of each cell's ramp, optionally moved so that the region's
// first cell lands on a target cell (a footprint preview). A moved copy
// takes the vector's X and Y as its pixel offset. Cells outside the map
// data or with a ramp the grid does not know are skipped.

#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"

#include "Veltor.Game/Map/CellRegion.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include <memory>
#include <optional>

namespace Veltor {
class GridMap;
} // namespace Veltor

namespace Veltor::Common {

class CellRegionOutlineItem final : public OverlayDrawItem {
public:
    // The map must outlive the item; a null region draws nothing.
    CellRegionOutlineItem(const GridMap& map, std::shared_ptr<const Veltor::CellRegion> region, ArgbColor colour,
                          Int2Pair pixelOffset = {}, std::optional<PackedCell> target = std::nullopt)
        : map_(&map), region_(std::move(region)), colour_(colour), pixelOffset_(pixelOffset), target_(target) {}

    Int2Pair PixelOffset() const noexcept { return pixelOffset_; }
    const std::shared_ptr<const Veltor::CellRegion>& Region() const noexcept { return region_; }
    ArgbColor Colour() const noexcept { return colour_; }
    const std::optional<PackedCell>& Target() const noexcept { return target_; }

    Int3Position Position() const override { return {}; }
    int32_t ZOffset() const override { return 0; }
    RenderablePtr WithZOffset(int32_t) const override { return Self(); }
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    void Draw(const WorldDrawView& view, ColourDrawer& world, ColourDrawer& screen) const override;

private:
    const GridMap* map_;
    std::shared_ptr<const Veltor::CellRegion> region_;
    ArgbColor colour_;
    Int2Pair pixelOffset_;
    std::optional<PackedCell> target_;
};

} // namespace Veltor::Common
