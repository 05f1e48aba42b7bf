#pragma once

// Marks the actions a stop command leaves running while they are an
// entity's current action: errands that must finish once begun (going to
// a resupply host, say). The attack components test for it.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class StopExemptAction {
public:
    virtual ~StopExemptAction() = default;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<StopExemptAction>("StopExemptAction");
        return info;
    }
};

} // namespace Veltor::Common
