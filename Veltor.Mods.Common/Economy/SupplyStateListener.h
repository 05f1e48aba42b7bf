#pragma once

// A component of a participant's entities that wants to hear when the
// owner's supply starts or stops falling short of its demand.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class SupplyStateListener {
public:
    virtual ~SupplyStateListener() = default;
    // The listener's own entity.
    virtual void SupplyStateChanged(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SupplyStateListener>("SupplyStateListener");
        return info;
    }
};

} // namespace Veltor::Common
