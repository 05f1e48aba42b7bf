#pragma once

// A counter of a participant's own entity that the debug commands may raise
// (the first such component of the entity takes the amount).

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor::Common {

class OwnerCounter {
public:
    virtual ~OwnerCounter() = default;
    virtual void AddToCounter(int32_t amount) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<OwnerCounter>("OwnerCounter");
        return info;
    }

protected:
    OwnerCounter() = default;
    OwnerCounter(const OwnerCounter&) = default;
    OwnerCounter& operator=(const OwnerCounter&) = default;
};

} // namespace Veltor::Common
