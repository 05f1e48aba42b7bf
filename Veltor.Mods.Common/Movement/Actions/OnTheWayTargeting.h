#pragma once

// What a move that fights on the way (ScanAndAttackAction) asks of its
// entity's automatic targeting: whether it may pursue what it finds now, a
// scan for a target, and the attacks on a target found on the way. The
// combat rules implement it (AutoTargetComponent); the move knows nothing of
// attacks.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>
#include <vector>

namespace Veltor {
class EntityAction;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class OnTheWayTargeting {
public:
    virtual ~OnTheWayTargeting() = default;
    virtual bool MayMoveNow() const noexcept = 0;
    virtual CommandTarget ScanForTarget(SimEntity& entity, bool allowMove, bool allowTurn, bool ignoreDelay) = 0;
    // One attack action per attack component that takes the target, in
    // component order.
    virtual std::vector<std::shared_ptr<EntityAction>> AttacksOnTheWay(SimEntity& entity, const CommandTarget& target,
                                                                       bool pursue) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<OnTheWayTargeting>("OnTheWayTargeting");
        return info;
    }
};

} // namespace Veltor::Common
