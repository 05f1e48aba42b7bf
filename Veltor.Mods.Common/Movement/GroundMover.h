#pragma once

// The component that moves its entity over the ground, as the reachability
// queries see it: the terrain rules it moves by.

#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor::Common {

class TerrainMovementRules;

class GroundMover {
public:
    virtual ~GroundMover() = default;
    virtual const TerrainMovementRules& MovementRules() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<GroundMover>("GroundMover");
        return info;
    }
};

// Implemented by the configuration whose entities count as reaching (and
// being reached from) everywhere, whatever the ground between.
class ReachabilityExempt {
public:
    virtual ~ReachabilityExempt() = default;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ReachabilityExempt>("ReachabilityExempt");
        return info;
    }
};

} // namespace Veltor::Common
