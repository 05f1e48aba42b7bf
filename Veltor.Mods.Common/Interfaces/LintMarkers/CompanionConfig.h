#pragma once

// A configuration that a producible descriptor needs beside its
// production choice: the rule lint checks that a descriptor offered for
// production carries one that qualifies.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class CompanionConfig {
public:
    virtual ~CompanionConfig() = default;
    virtual bool Qualifies() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CompanionConfig>("CompanionConfig");
        return info;
    }
};

} // namespace Veltor::Common
