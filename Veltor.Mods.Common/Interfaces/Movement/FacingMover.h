#pragma once

// The facing of an entity's mover as the turning actions see it: the facing
// itself, how far it may turn in one tick, and whether it may turn now (not
// while the mover is disabled or paused).

#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class FacingMover {
public:
    virtual ~FacingMover() = default;
    virtual TurnAngle Facing() const = 0;
    virtual void SetFacing(TurnAngle facing) = 0;
    virtual TurnAngle TurnSpeed() const = 0;
    virtual bool CanTurnNow() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<FacingMover>("FacingMover");
        return info;
    }
};

} // namespace Veltor::Common
