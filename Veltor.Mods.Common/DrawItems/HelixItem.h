#pragma once

// A spiral wound around a straight beam, drawn in world space. A helix beam
// works its geometry out once when it fires and then yields one item per
// tick with its age as the index, so the spiral widens, fades and turns as
// the beam ages. The far end of the beam tapers: its first points per
// cycle have a quarter of the radius, the next ones half.

#include "Veltor.Mods.Common/DrawItems/OverlayDrawItem.h"
#include "Veltor.Mods.Common/Geometry/HelixShape.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

class HelixItem final : public OverlayDrawItem {
public:
    // NullReferenceError for a missing beam state or settings.
    HelixItem(Int3Position start, int32_t depthOffset, std::shared_ptr<const HelixBeamState> beam,
              std::shared_ptr<const HelixSettings> settings, int32_t index);

    int32_t Radius() const noexcept { return radius_; }
    int32_t Alpha() const noexcept { return alpha_; }
    int32_t Index() const noexcept { return index_; }
    TurnAngle StartAngle() const noexcept { return startAngle_; }

    // The spiral's points in pass pixels, from the far end of the beam to
    // its start; none for a zero step or a negative point count.
    std::vector<Float3Vector> Points(const WorldDrawView& view) const;

    Int3Position Position() const override { return start_; }
    int32_t ZOffset() const override { return depthOffset_; }
    RenderablePtr WithZOffset(int32_t zOffset) const override;
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    void Draw(const WorldDrawView& view, ColourDrawer& world, ColourDrawer& screen) const override;

private:
    std::shared_ptr<const HelixBeamState> beam_;
    std::shared_ptr<const HelixSettings> settings_;
    int32_t radius_;
    int32_t alpha_;
    int32_t index_;
    TurnAngle startAngle_;
    Int3Position start_;
    int32_t depthOffset_;
};

} // namespace Veltor::Common
