#pragma once

// What automatic targeting asks of the other components of its entity and
// of its targets, and whom it tells about stance changes.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class AutoTargetComponent;

// A component that may name a target in place of what a scan would find.
class TargetOverrideSource {
public:
    virtual ~TargetOverrideSource() = default;
    // CommandTarget::None when it has nothing to say.
    virtual CommandTarget OverrideTarget(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TargetOverrideSource>("TargetOverrideSource");
        return info;
    }
};

// Told about every change of the stance; components of the entity and the
// actions of its chain may implement it.
class StanceChangeListener {
public:
    virtual ~StanceChangeListener() = default;
    virtual void StanceChanged(SimEntity& entity, AutoTargetComponent& targeting, int32_t oldStance,
                               int32_t newStance) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<StanceChangeListener>("StanceChangeListener");
        return info;
    }
};

// A component of a target that keeps other entities' automatic targeting
// off it (orders aimed at it are not affected).
class AutoTargetRefusal {
public:
    virtual ~AutoTargetRefusal() = default;
    virtual bool RefusesAutoTargeting(const SimEntity& target, const SimEntity& attacker) const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<AutoTargetRefusal>("AutoTargetRefusal");
        return info;
    }
};

// A passenger's view of the entity carrying it, so that fire from inside a
// carrier is answered at the carrier.
class CarriedPassenger {
public:
    virtual ~CarriedPassenger() = default;
    // Null while not carried.
    virtual SimEntity* Carrier() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CarriedPassenger>("CarriedPassenger");
        return info;
    }
};

} // namespace Veltor::Common
