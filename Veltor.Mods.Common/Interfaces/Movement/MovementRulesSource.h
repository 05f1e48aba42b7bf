#pragma once

// What the reachability queries ask of the component that moves its entity
// over the ground: the terrain rules it moves by.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class TerrainMovementRules;

class MovementRulesSource {
public:
    virtual ~MovementRulesSource() = default;
    virtual const TerrainMovementRules& MovementRules() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<MovementRulesSource>("MovementRulesSource");
        return info;
    }
};

} // namespace Veltor::Common
