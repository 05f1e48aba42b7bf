#pragma once

// A beam drawn as a run of separate lines along an arc from the source to
// the target, lifted by the launch angle, in segment-count steps. A
// depth-offset copy keeps the item's own depth offset; an offset copy
// moves both ends.

#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"

#include <cstdint>

namespace Veltor::Yarv2 {

class ArcBeamDrawItem final : public Common::OverlayDrawItem {
public:
    ArcBeamDrawItem(Int3Position source, Int3Position target, int32_t depthOffset, TurnAngle launchAngle,
                    ArgbColor colour, WorldLength width, int32_t segments) noexcept
        : colour_(colour), target_(target), launchAngle_(launchAngle), width_(width), segments_(segments),
          source_(source), depthOffset_(depthOffset) {}

    ArgbColor Colour() const noexcept { return colour_; }
    Int3Position Target() const noexcept { return target_; }

    Int3Position Position() const override { return source_; }
    int32_t ZOffset() const override { return depthOffset_; }
    RenderablePtr WithZOffset(int32_t zOffset) const override;
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    // DivideByZeroError for a segment count of 0.
    void Draw(const WorldDrawView& view, Common::ColourDrawer& world, Common::ColourDrawer& screen) const override;

private:
    ArgbColor colour_;
    Int3Position target_;
    TurnAngle launchAngle_;
    WorldLength width_;
    int32_t segments_;
    Int3Position source_;
    int32_t depthOffset_;
};

} // namespace Veltor::Yarv2
