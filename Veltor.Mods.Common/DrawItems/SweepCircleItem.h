#pragma once

// A range circle with a fan of radial lines that turns with its owner (a
// radar's sweep). The newest line points along the angle with the main
// colour's alpha; each older one lies one angle unit further back against
// the turning sense and fades towards transparent. A turn of 513 or more
// is the owner turning the negative way.

#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

namespace Veltor::Common {

class SweepCircleItem final : public OverlayDrawItem {
public:
    SweepCircleItem(Int3Position centre, int32_t radius, int32_t lineCount, int32_t turn, TurnAngle angle,
                    ArgbColor colour, float width, ArgbColor contrastColour, float contrastWidth,
                    int32_t depthOffset) noexcept
        : radius_(radius), lineCount_(lineCount), turn_(turn), angle_(angle), colour_(colour), width_(width),
          contrastColour_(contrastColour), contrastWidth_(contrastWidth), centre_(centre), depthOffset_(depthOffset) {}

    int32_t Radius() const noexcept { return radius_; }
    TurnAngle Angle() const noexcept { return angle_; }

    Int3Position Position() const override { return centre_; }
    int32_t ZOffset() const override { return depthOffset_; }
    RenderablePtr WithZOffset(int32_t zOffset) const override;
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    void Draw(const WorldDrawView& view, ColourDrawer& world, ColourDrawer& screen) const override;

private:
    int32_t radius_;
    int32_t lineCount_;
    int32_t turn_;
    TurnAngle angle_;
    ArgbColor colour_;
    float width_;
    ArgbColor contrastColour_;
    float contrastWidth_;
    Int3Position centre_;
    int32_t depthOffset_;
};

} // namespace Veltor::Common
