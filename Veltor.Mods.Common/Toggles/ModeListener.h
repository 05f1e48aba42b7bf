#pragma once

// A component that plays its part when its entity's two-mode switch changes
// mode (an animation, a sound). It is told when a switch starts and must
// call the switch's CompleteToSecond or CompleteToFirst once its part is
// over; skipTransition asks it to finish at once.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class ModeListener {
public:
    virtual ~ModeListener() = default;
    virtual void SwitchingToSecond(SimEntity& entity, bool skipTransition) = 0;
    virtual void SwitchingToFirst(SimEntity& entity, bool skipTransition) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ModeListener>("ModeListener");
        return info;
    }
};

} // namespace Veltor::Common
