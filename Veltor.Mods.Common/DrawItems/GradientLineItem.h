/*
 * Holds one colour-graded line overlay: two world ends, a width and two colours. No method changes
 * a finished item, so moving it yields a new object. Position reports the start point, which
 * stands for the whole line.
 */
#pragma once

// A line in view pixels between two world points whose colour runs from
// the start colour to the end colour. Its depth offset is 0.

#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"

#include "Veltor.Game/Primitives/ArgbColor.h"

namespace Veltor::Common {

class GradientLineItem final : public OverlayDrawItem {
public:
    GradientLineItem(Int3Position start, Int3Position end, float width, ArgbColor startColour,
                     ArgbColor endColour) noexcept
        : end_(end), width_(width), startColour_(startColour), endColour_(endColour), start_(start) {}
    // A single colour goes in as both start and end, so Draw needs no separate case for plain
    // lines.
    GradientLineItem(Int3Position start, Int3Position end, float width, ArgbColor colour) noexcept
        : GradientLineItem(start, end, width, colour, colour) {}

    Int3Position End() const noexcept { return end_; }
    float Width() const noexcept { return width_; }
    ArgbColor StartColour() const noexcept { return startColour_; }
    ArgbColor EndColour() const noexcept { return endColour_; }

    Int3Position Position() const override { return start_; }
    int32_t ZOffset() const override { return 0; }
    // The requested offset is ignored: the result is a copy whose ZOffset is still 0.
    RenderablePtr WithZOffset(int32_t zOffset) const override;
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    void Draw(const WorldDrawView& view, ColourDrawer& world, ColourDrawer& screen) const override;

private:
    Int3Position end_;
    float width_;
    ArgbColor startColour_;
    ArgbColor endColour_;
    Int3Position start_;
};

} // namespace Veltor::Common
