#pragma once

// A dashed circle on the ground in view pixels: 32 dashes, each covering
// three quarters of its thirty-second of the turn, every dash drawn first
// in the contrast colour and then in the main colour on top. A pass whose
// width is not above 0 is left out.

#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/IntRotation.h"

#include <array>

namespace Veltor::Common {

class RangeCircleItem final : public OverlayDrawItem {
public:
    static constexpr int32_t Dashes = 32;

    RangeCircleItem(Int3Position centre, int32_t radius, int32_t depthOffset, ArgbColor colour, float width,
                    ArgbColor contrastColour, float contrastWidth) noexcept
        : radius_(radius), colour_(colour), width_(width), contrastColour_(contrastColour),
          contrastWidth_(contrastWidth), centre_(centre), depthOffset_(depthOffset) {}

    // Where dash i starts (facing 8 i) and ends (facing 8 i + 6).
    static const std::array<IntRotation, Dashes>& DashStarts();
    static const std::array<IntRotation, Dashes>& DashEnds();
    static void DrawCircle(const WorldDrawView& view, ColourDrawer& screen, Int3Position centre, int32_t radius,
                           ArgbColor colour, ArgbColor contrastColour, float width, float contrastWidth);

    int32_t Radius() const noexcept { return radius_; }
    ArgbColor Colour() const noexcept { return colour_; }
    ArgbColor ContrastColour() const noexcept { return contrastColour_; }

    Int3Position Position() const override { return centre_; }
    int32_t ZOffset() const override { return depthOffset_; }
    RenderablePtr WithZOffset(int32_t zOffset) const override;
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    void Draw(const WorldDrawView& view, ColourDrawer& world, ColourDrawer& screen) const override;

private:
    int32_t radius_;
    ArgbColor colour_;
    float width_;
    ArgbColor contrastColour_;
    float contrastWidth_;
    Int3Position centre_;
    int32_t depthOffset_;
};

} // namespace Veltor::Common
