#pragma once

// Told when something alarms the entity (a nearby blast, an ally's death),
// as the components that notice such things decide.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class AlarmListener {
public:
    virtual ~AlarmListener() = default;
    virtual void OnAlarm(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<AlarmListener>("AlarmListener");
        return info;
    }
};

} // namespace Veltor::Common
