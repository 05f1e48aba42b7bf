#pragma once

// A curved line in world space between two points: the straight line
// between them lifted on a parabola of the given pitch (Angle), drawn as
// Segments straight pieces of one colour. Fewer than one segment draws
// nothing; the width is projected from world units along X.

#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {

class ArcDrawItem final : public OverlayDrawItem {
public:
    ArcDrawItem(Int3Position start, Int3Position end, int32_t zOffset, TurnAngle angle, WorldLength width,
                int32_t segments, ArgbColor colour) noexcept
        : start_(start), end_(end), zOffset_(zOffset), angle_(angle), width_(width), segments_(segments),
          colour_(colour) {}

    Int3Position Start() const noexcept { return start_; }
    Int3Position End() const noexcept { return end_; }
    TurnAngle Angle() const noexcept { return angle_; }
    WorldLength Width() const noexcept { return width_; }
    int32_t Segments() const noexcept { return segments_; }
    ArgbColor Colour() const noexcept { return colour_; }

    // The Segments + 1 points of the arc in world space, start to end.
    std::vector<Int3Position> WorldPoints() const;

    Int3Position Position() const override { return start_; }
    int32_t ZOffset() const override { return zOffset_; }
    RenderablePtr WithZOffset(int32_t zOffset) const override;
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    void Draw(const WorldDrawView& view, ColourDrawer& world, ColourDrawer& screen) const override;

private:
    Int3Position start_;
    Int3Position end_;
    int32_t zOffset_;
    TurnAngle angle_;
    WorldLength width_;
    int32_t segments_;
    ArgbColor colour_;
};

} // namespace Veltor::Common
