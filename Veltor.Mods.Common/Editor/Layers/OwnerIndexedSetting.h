#pragma once

// Implemented by the colour configurations whose colour depends on the
// world's rules (a setting indexed by owner, say) rather than being fixed:
// Get resolves the colour, as ARGB, in the world given.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class OwnerIndexedSetting {
public:
    virtual ~OwnerIndexedSetting() = default;
    virtual ArgbColor Get(const SimulationWorld& world) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<OwnerIndexedSetting>("OwnerIndexedSetting");
        return info;
    }
};

} // namespace Veltor::Common
