#pragma once

// The component that shows the player what a command just queued will do
// (the order lines of its entity, OrderLineDisplay). It runs on the
// commanding player's machine only, at the end of the frame, and touches
// presentation only: nothing it does may change the simulation, and its
// state stays out of the synchronisation hash.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class CommandFollowUp {
public:
    virtual ~CommandFollowUp() = default;
    virtual void FollowUp(SimEntity& entity) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CommandFollowUp>("CommandFollowUp");
        return info;
    }
};

// After a command handler queued an action: for an entity of the local
// participant that has a CommandFollowUp, schedules its FollowUp at the end
// of the frame (CheckActionChainTask). The task holds the entity weakly and
// does nothing once the entity is gone or disposed.
void IssueCommandFollowUp(SimEntity& entity);

} // namespace Veltor::Common
