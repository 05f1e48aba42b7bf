#pragma once

// A component of an occupant told that it leaves its host (see
// OccupantSlot), with the host's centre, before it is back in the world.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Yarv2 {

class OccupantExitNotify {
public:
    virtual ~OccupantExitNotify() = default;
    virtual void OccupantExiting(SimEntity& occupant, Int3Position hostCentre) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<OccupantExitNotify>("OccupantExitNotify");
        return info;
    }
};

} // namespace Veltor::Yarv2
