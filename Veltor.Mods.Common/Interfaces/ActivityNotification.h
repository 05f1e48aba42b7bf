#pragma once

// An activity carried out on the entity by another one (a repair, a
// loading): told when it begins, at each of its steps and when it ends.
// Components of the entity that show the activity implement it; the
// component that carries the activity out tells them. The other entity may
// be null when the activity has no carrier.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class ActivityNotification {
public:
    virtual ~ActivityNotification() = default;
    virtual void Began(SimEntity& entity, SimEntity* other) = 0;
    virtual void Step(SimEntity& entity, SimEntity* other) = 0;
    virtual void Ended(SimEntity& entity, SimEntity* other) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ActivityNotification>("ActivityNotification");
        return info;
    }

protected:
    ActivityNotification() = default;
    ActivityNotification(const ActivityNotification&) = default;
    ActivityNotification& operator=(const ActivityNotification&) = default;
};

} // namespace Veltor::Common
