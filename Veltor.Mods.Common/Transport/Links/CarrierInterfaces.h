#pragma once

// A flyer that carries another entity (a crate, a vehicle) and sets it down:
// the carrier component holds the carried entity until it is released, and
// the carried entity's placement component puts it where it is set down.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <memory>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class EntityCarrier {
public:
    virtual ~EntityCarrier() = default;
    // Null while nothing is carried.
    virtual std::shared_ptr<SimEntity> Carried() const = 0;
    // Where the carried entity leaves, in the carrier's local frame.
    virtual Int3Offset ReleaseOffset() const = 0;
    // Ticks the carrier waits on the ground before it lets go.
    virtual int32_t WaitTicks() const = 0;
    // Lets go of the carried entity and answers where it is placed, as the
    // carried entity's placement component understands it.
    virtual Int3Position ReleasePlacement(SimEntity& carrier) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EntityCarrier>("EntityCarrier");
        return info;
    }
};

class EntityPlacement {
public:
    virtual ~EntityPlacement() = default;
    virtual void PlaceInCell(PackedCell cell, uint8_t subCell) = 0;
    virtual void SetFacing(int32_t facing) = 0;
    // The centre the entity takes for a placement its carrier answered.
    virtual Int3Position PositionFor(Int3Position placement) const = 0;
    virtual void SetCenterPosition(Int3Position position) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EntityPlacement>("EntityPlacement");
        return info;
    }
};

} // namespace Veltor::Common
