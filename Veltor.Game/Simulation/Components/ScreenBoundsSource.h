#pragma once

// Components that give their entity's extent on the world's pixel plane,
// for picking and for finding what to draw: an interaction polygon (the
// first non-empty one of an entity's sources counts) and render rectangles
// (all sources' rectangles count). The world presenter's entity index reads
// them when it applies its pending changes.

#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/Polygon.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <vector>

namespace Veltor {

class SimEntity;
class WorldProjection;

class ScreenBoundsSource {
public:
    virtual ~ScreenBoundsSource() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ScreenBoundsSource>("ScreenBoundsSource");
        return info;
    }
    // The empty polygon when this source has none.
    virtual Polygon ScreenInteractionPolygon(const SimEntity& entity, const WorldProjection& projection) const = 0;
    virtual std::vector<IntRect> ScreenRenderRects(const SimEntity& entity,
                                                   const WorldProjection& projection) const = 0;
};

// World components told whenever the view's zoom limits are derived anew,
// in the order the world lists them.
class ZoomLimitListener {
public:
    virtual ~ZoomLimitListener() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ZoomLimitListener>("ZoomLimitListener");
        return info;
    }
    virtual void ZoomLimitsChanged(float lowerLimit, float upperLimit) = 0;
};

} // namespace Veltor
