#pragma once

// What an order that fights on its way asks of the entity's automatic
// targeting: whether it may pursue what it finds, a scan for a target, and
// the attacks to run on a found target (one per attack component it holds).
// The component of the entity that carries the order's settings names the
// two state flags the order may hold while it runs.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Support/TypeInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class EntityAction;
class SimEntity;
}

namespace Veltor::Common {

class TargetScanSource {
public:
    // The attack mode an order on the way uses.
    static constexpr int32_t OnTheWayMode = 2;

    virtual ~TargetScanSource() = default;
    // The switches allow it and the stance is above holding ground.
    virtual bool MayPursue() const = 0;
    // A target in reach, or CommandTarget::None. allowMove: the entity may
    // leave its path for it; preferCurrent: keep the target last attacked.
    virtual CommandTarget ScanForTarget(SimEntity& entity, bool pursue, bool allowMove, bool preferCurrent) = 0;
    // One attack action per attack component, in their order; null entries
    // are skipped by the caller.
    virtual std::vector<std::shared_ptr<EntityAction>> AttackActions(SimEntity& entity, int32_t mode,
                                                                     const CommandTarget& target, bool pursue) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TargetScanSource>("TargetScanSource");
        return info;
    }
};

class ScanOrderFlags {
public:
    virtual ~ScanOrderFlags() = default;
    virtual const std::string& OrderFlag() const = 0;
    virtual const std::string& AlternateOrderFlag() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ScanOrderFlags>("ScanOrderFlags");
        return info;
    }
};

} // namespace Veltor::Common
