#pragma once

// A component that carries something a death blast cares about (ammunition,
// fuel, stored resources) and says whether it has run empty.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class BlastLoadSource {
public:
    virtual ~BlastLoadSource() = default;
    virtual bool IsLoadEmpty() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<BlastLoadSource>("BlastLoadSource");
        return info;
    }
};

} // namespace Veltor::Common
