#pragma once

// A straight line or filled band in world space from an anchor along a
// world vector. The band (mode 1) is as wide as its width in world units,
// half on each side of the vector in the ground plane; the line's width is
// projected from world units along X. A zero vector draws nothing.
// A depth-offset copy keeps the item's own depth offset.

#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"

namespace Veltor::Common {

class SegmentItem final : public OverlayDrawItem {
public:
    static constexpr int32_t BandMode = 1;

    SegmentItem(Int3Position anchor, Int3Offset vector, int32_t mode, int32_t width, ArgbColor colour,
                int32_t depthOffset) noexcept
        : vector_(vector), mode_(mode), width_(width), colour_(colour), anchor_(anchor), depthOffset_(depthOffset) {}

    Int3Offset Vector() const noexcept { return vector_; }
    int32_t Mode() const noexcept { return mode_; }
    int32_t Width() const noexcept { return width_; }
    ArgbColor Colour() const noexcept { return colour_; }

    Int3Position Position() const override { return anchor_; }
    int32_t ZOffset() const override { return depthOffset_; }
    RenderablePtr WithZOffset(int32_t zOffset) const override;
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    void Draw(const WorldDrawView& view, ColourDrawer& world, ColourDrawer& screen) const override;

private:
    Int3Offset vector_;
    int32_t mode_;
    int32_t width_;
    ArgbColor colour_;
    Int3Position anchor_;
    int32_t depthOffset_;
};

} // namespace Veltor::Common
