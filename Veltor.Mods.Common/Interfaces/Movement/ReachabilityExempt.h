#pragma once

// Implemented by the configuration whose entities count as reaching (and
// being reached from) everywhere, whatever the ground between.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class ReachabilityExempt {
public:
    virtual ~ReachabilityExempt() = default;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ReachabilityExempt>("ReachabilityExempt");
        return info;
    }
};

} // namespace Veltor::Common
