#pragma once

// A component that wants to hear that its entity stands in a moving
// entity's way (to step aside, for example).

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class BlockingNotified {
public:
    virtual ~BlockingNotified() = default;
    virtual void OnBlocking(SimEntity& blocking, SimEntity& moving) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<BlockingNotified>("BlockingNotified");
        return info;
    }
};

} // namespace Veltor::Common
