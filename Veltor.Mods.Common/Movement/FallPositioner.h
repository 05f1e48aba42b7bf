#pragma once

// The positioning component of an entity that falls without a ground
// mover: the fall sets its centre through it.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class FallPositioner {
public:
    virtual ~FallPositioner() = default;
    virtual void SetFallPosition(SimEntity& entity, Int3Position position) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<FallPositioner>("FallPositioner");
        return info;
    }
};

} // namespace Veltor::Common
