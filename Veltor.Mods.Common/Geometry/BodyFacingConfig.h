#pragma once

// Implemented by the configuration that gives an entity kind a body facing
// (a mover, a turret base): the facing a new entity of the kind starts with.
// Previews ask it when their creation values name no facing.

#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class BodyFacingConfig {
public:
    virtual ~BodyFacingConfig() = default;
    virtual TurnAngle StartFacing() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<BodyFacingConfig>("BodyFacingConfig");
        return info;
    }
};

} // namespace Veltor::Common
