#pragma once

// A configuration whose components place a hit shape on their entity. An
// entity with hit points needs one: weapons find their victims through it.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class HitShapeConfig {
public:
    virtual ~HitShapeConfig() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<HitShapeConfig>("HitShapeConfig");
        return info;
    }
};

} // namespace Veltor::Common
