#pragma once

// Components that change the colour their entity is shown in on the radar
// map; each in component order over the result of the one before.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class RadarColorModifier {
public:
    virtual ~RadarColorModifier() = default;
    virtual ArgbColor RadarColor(const SimEntity& entity, ArgbColor colour) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RadarColorModifier>("RadarColorModifier");
        return info;
    }
};

} // namespace Veltor::Common
