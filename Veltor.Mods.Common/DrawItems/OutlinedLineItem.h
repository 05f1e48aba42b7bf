#pragma once

// A line in view pixels between two world points, drawn twice: a dark
// outline as wide as the outer width (in the colour's alpha), then the
// coloured line as wide as the inner width on top of it, so that lines
// stay readable over any terrain. Its depth offset is 0.

#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"

#include "Veltor.Game/Primitives/ArgbColor.h"

namespace Veltor::Common {

class OutlinedLineItem final : public OverlayDrawItem {
public:
    OutlinedLineItem(Int3Position start, Int3Position end, float outerWidth, float innerWidth,
                     ArgbColor colour) noexcept
        : end_(end), outerWidth_(outerWidth), innerWidth_(innerWidth), colour_(colour), start_(start) {}

    Int3Position End() const noexcept { return end_; }
    float OuterWidth() const noexcept { return outerWidth_; }
    float InnerWidth() const noexcept { return innerWidth_; }
    ArgbColor Colour() const noexcept { return colour_; }

    Int3Position Position() const override { return start_; }
    int32_t ZOffset() const override { return 0; }
    RenderablePtr WithZOffset(int32_t zOffset) const override;
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    void Draw(const WorldDrawView& view, ColourDrawer& world, ColourDrawer& screen) const override;

private:
    Int3Position end_;
    float outerWidth_;
    float innerWidth_;
    ArgbColor colour_;
    Int3Position start_;
};

} // namespace Veltor::Common
