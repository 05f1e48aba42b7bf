#pragma once

// The body of an entity for the distance tests of weapons: a vertical slab
// between BottomHeight and TopHeight above an origin, over an outline.
// DistanceFromEdge is how far a point lies outside it (0 or less: touching
// or inside). OuterRadius bounds the outline in world units, a cheap first
// test. A shape answers only once Initialize has checked its loaded fields
// (LoadHitShape does that right after loading).

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Veltor {
class TextEntry;
class TypeRegistry;
}

namespace Veltor::Common {

class HitShape {
public:
    // The rules name a shape by its class name without this prefix
    // ("Circle" for HitShapeCircle).
    static constexpr std::string_view ClassPrefix = "HitShape";
    static constexpr std::string_view BottomAboveTopMessage =
        "The hit shape's bottom lies above its top (or its corners are out of order).";
    static constexpr std::string_view PointsTooCloseMessage =
        "The hit shape's end points lie too close together (32 units at least).";

    virtual ~HitShape() = default;

    virtual int32_t OuterRadius() const = 0;
    virtual void SetOuterRadius(int32_t radius) = 0;
    // Checks the loaded fields (ContentError with one of the messages above)
    // and computes the derived ones.
    virtual void Initialize() = 0;
    // The distance of a point given in the shape's own frame, already
    // clamped to the slab. InvalidOperationError before Initialize.
    virtual int32_t DistanceFromEdge(Int3Offset local) const = 0;
    // The distance of a world position from the shape placed at origin with
    // the orientation.
    virtual int32_t DistanceFromEdge(Int3Position position, Int3Position origin,
                                     const IntRotation& orientation) const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<HitShape>("HitShape");
        return info;
    }

protected:
    // The position relative to the origin, measured from the nearer face
    // when it lies above the top or below the bottom, else flat (Z 0).
    static Int3Offset SlabOffset(Int3Position position, Int3Position origin, int32_t topHeight,
                                 int32_t bottomHeight) noexcept;
    // The offset turned by the inverse of the orientation (as it is for the
    // identity rotation, which turns nothing).
    static Int3Offset IntoFrame(Int3Offset offset, const IntRotation& orientation);
    // The orientation turned further by the yaw.
    static IntRotation WithLocalYaw(const IntRotation& orientation, TurnAngle localYaw);
    // InvalidOperationError unless initialised.
    static void RequireInitialized(bool initialized);
};

// The shape of the entry: the class named by ClassPrefix + the entry's
// value from the registry, loaded from the entry's node and initialised.
// ContentError with the entry's location for an unknown class, a field that
// does not convert or a failed check.
std::unique_ptr<HitShape> LoadHitShape(const TypeRegistry& types, const TextEntry& entry);

} // namespace Veltor::Common
