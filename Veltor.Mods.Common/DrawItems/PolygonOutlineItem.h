#pragma once

// A closed outline in view pixels through a list of world points, drawn in
// their order. The anchor is the position its creator reports; the depth
// offset is 0. An empty list reaches the drawer as it is.

#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"

#include "Veltor.Game/Primitives/ArgbColor.h"

#include <memory>
#include <span>
#include <vector>

namespace Veltor::Common {

class PolygonOutlineItem final : public OverlayDrawItem {
public:
    // NullReferenceError for null points.
    PolygonOutlineItem(std::shared_ptr<const std::vector<Int3Position>> points, Int3Position anchor, int32_t width,
                       ArgbColor colour);
    PolygonOutlineItem(std::vector<Int3Position> points, Int3Position anchor, int32_t width, ArgbColor colour);

    std::span<const Int3Position> Points() const noexcept { return *points_; }
    // The list itself, shared with copies that do not move the points.
    const std::shared_ptr<const std::vector<Int3Position>>& PointList() const noexcept { return points_; }
    int32_t Width() const noexcept { return width_; }
    ArgbColor Colour() const noexcept { return colour_; }

    Int3Position Position() const override { return anchor_; }
    int32_t ZOffset() const override { return 0; }
    RenderablePtr WithZOffset(int32_t zOffset) const override;
    // Every point and the anchor moved, into a list of its own.
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    void Draw(const WorldDrawView& view, ColourDrawer& world, ColourDrawer& screen) const override;

private:
    std::shared_ptr<const std::vector<Int3Position>> points_;
    int32_t width_;
    ArgbColor colour_;
    Int3Position anchor_;
};

} // namespace Veltor::Common
