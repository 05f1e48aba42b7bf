#pragma once

// An entity component that places a hit shape on its entity (at the
// entity's centre plus its mount offset, turned with the entity) and
// answers the distance of a point from that shape's edge.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class HitShapeHolder {
public:
    virtual ~HitShapeHolder() = default;
    // 0 or less: the point touches or lies inside.
    virtual int32_t DistanceFromEdge(const SimEntity& entity, Int3Position position) const = 0;
    virtual bool IsHitShapeDisabled() const = 0;
    // Whether damage against the armour type counts for this shape (a shape
    // that names no armour types takes every one).
    virtual bool CoversArmourType(std::string_view armourType) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<HitShapeHolder>("HitShapeHolder");
        return info;
    }
};

} // namespace Veltor::Common
