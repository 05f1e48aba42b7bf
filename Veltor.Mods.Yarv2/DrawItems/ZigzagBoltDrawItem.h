#pragma once

// One bolt of a zigzag shot: a run of separate lines through its points,
// as wide as its width in world units along X. The points are the shot's
// own list, not a copy, so an item still held shows the shot's later
// nudges; only an offset copy gets a list of its own.

#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/WorldLength.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor::Yarv2 {

class ZigzagBoltDrawItem final : public Common::OverlayDrawItem {
public:
    using PointList = std::vector<Int3Position>;

    ZigzagBoltDrawItem(std::shared_ptr<const PointList> points, int32_t depthOffset, WorldLength width,
                       ArgbColor colour) noexcept
        : points_(std::move(points)), width_(width), colour_(colour), depthOffset_(depthOffset) {}

    const PointList& Points() const noexcept { return *points_; }
    WorldLength Width() const noexcept { return width_; }
    ArgbColor Colour() const noexcept { return colour_; }

    // The first point; IndexOutOfRangeError for a bolt without points.
    Int3Position Position() const override;
    int32_t ZOffset() const override { return depthOffset_; }
    RenderablePtr WithZOffset(int32_t zOffset) const override;
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    void Draw(const WorldDrawView& view, Common::ColourDrawer& world, Common::ColourDrawer& screen) const override;

private:
    std::shared_ptr<const PointList> points_;
    WorldLength width_;
    ArgbColor colour_;
    int32_t depthOffset_;
};

} // namespace Veltor::Yarv2
