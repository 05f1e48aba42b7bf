#pragma once

// What the components of other entities and of the flyer itself tell the
// flying mover about landing: offsets of the drawn centre, a landable
// terrain set that replaces the configured one, and leave for a flyer to
// land in a cell where the component's entity stands.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <set>
#include <string>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

// Adds an offset to its entity's drawn centre (a lift, a bob).
class PositionOffsetProvider {
public:
    virtual ~PositionOffsetProvider() = default;
    virtual Int3Offset PositionOffset() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PositionOffsetProvider>("PositionOffsetProvider");
        return info;
    }
};

// Answers the terrain types its flyer may land on instead of the flyer's
// own configuration.
class LandingRestriction {
public:
    virtual ~LandingRestriction() = default;
    virtual const std::set<std::string>& LandableTerrainTypes() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<LandingRestriction>("LandingRestriction");
        return info;
    }
};

// On an entity standing in a cell: whether a flyer of those clearance
// classes may land on it all the same (it will be crushed or make way).
class LandingClearance {
public:
    virtual ~LandingClearance() = default;
    virtual bool AllowsLanding(const SimEntity& occupant, const SimEntity& lander,
                               const std::set<std::string>& clearanceClasses) const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<LandingClearance>("LandingClearance");
        return info;
    }
};

// Told when its flyer leaves the ground.
class TakeoffListener {
public:
    virtual ~TakeoffListener() = default;
    virtual void TookOff(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TakeoffListener>("TakeoffListener");
        return info;
    }
};

} // namespace Veltor::Common

namespace Veltor::Common {

// Told when its flyer commits to a landing, before it comes down.
class LandingListener {
public:
    virtual ~LandingListener() = default;
    virtual void Landing(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<LandingListener>("LandingListener");
        return info;
    }
};

} // namespace Veltor::Common
