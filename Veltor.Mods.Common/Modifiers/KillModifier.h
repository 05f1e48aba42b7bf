#pragma once

// A percentage for a delayed kill of the entity: 0 or less spares it, 100
// leaves the kill as it is. Asked on the doomed entity and on its owner's
// participant entity.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class KillModifier {
public:
    virtual ~KillModifier() = default;
    virtual int32_t KillPercent(SimEntity& victim) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<KillModifier>("KillModifier");
        return info;
    }
};

} // namespace Veltor::Common
