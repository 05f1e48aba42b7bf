#pragma once

// One segment of an order line: a line in view pixels between two world
// points, thickness pixels wide, with a filled square endSize pixels across
// on each end so that the segments of a chain read as joined stops. Its
// depth offset is 0.

#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"

#include "Veltor.Game/Primitives/ArgbColor.h"

namespace Veltor::Common {

class TargetLineItem final : public OverlayDrawItem {
public:
    TargetLineItem(Int3Position start, Int3Position end, ArgbColor colour, int32_t thickness, int32_t endSize) noexcept
        : end_(end), colour_(colour), thickness_(thickness), endSize_(endSize), start_(start) {}

    Int3Position End() const noexcept { return end_; }
    ArgbColor Colour() const noexcept { return colour_; }
    int32_t Thickness() const noexcept { return thickness_; }
    int32_t EndSize() const noexcept { return endSize_; }

    Int3Position Position() const override { return start_; }
    int32_t ZOffset() const override { return 0; }
    RenderablePtr WithZOffset(int32_t zOffset) const override;
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    void Draw(const WorldDrawView& view, ColourDrawer& world, ColourDrawer& screen) const override;

private:
    Int3Position end_;
    ArgbColor colour_;
    int32_t thickness_;
    int32_t endSize_;
    Int3Position start_;
};

} // namespace Veltor::Common
