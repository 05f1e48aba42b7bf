#pragma once

// The debug outline of a hit shape where it stands: circles at its top and
// bottom for a circle; end circles, a centre circle and four side lines for
// a capsule; one outline per face and a centre circle for a polygon or a
// rectangle. Yellow outlines and a lime centre while the holding component
// is enabled, light grey and grey while it is disabled.

#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRotation.h"

#include <vector>

namespace Veltor::Common {

class HitShape;
class HitShapeHolder;

class HitShapeOverlayProducer final : public DrawItemProducer {
public:
    static constexpr ArgbColor EnabledOutline{0xFFFFFF00u};
    static constexpr ArgbColor DisabledOutline{0xFFD3D3D3u};
    static constexpr ArgbColor EnabledCentre{0xFF32CD32u};
    static constexpr ArgbColor DisabledCentre{0xFF808080u};

    // The shape and its holder must outlive the walk. NotSupportedError for
    // a shape of a kind without an outline.
    HitShapeOverlayProducer(const HitShape& shape, const HitShapeHolder& holder, Int3Position origin,
                            IntRotation orientation);

protected:
    std::shared_ptr<DrawItemProducer> Fresh() const override;
    RenderablePtr Produce(int32_t step) override;

private:
    enum class Kind { Circle, Capsule, Polygon, Rectangle };

    // A point of the shape's frame at a height, placed in the world.
    Int3Position Placed(int32_t x, int32_t y, int32_t height) const;
    RenderablePtr Marker(Int3Position centre, int32_t radius, ArgbColor colour) const;
    RenderablePtr CentreMarker() const;
    RenderablePtr CircleItem(int32_t step) const;
    RenderablePtr CapsuleItem(int32_t step) const;
    RenderablePtr FaceItem(int32_t step) const;
    std::vector<Int3Position> PlacedFace(int32_t face) const;

    const HitShape* shape_;
    const HitShapeHolder* holder_;
    Int3Position origin_;
    IntRotation orientation_;
    Kind kind_;
    ArgbColor outline_;
};

} // namespace Veltor::Common
