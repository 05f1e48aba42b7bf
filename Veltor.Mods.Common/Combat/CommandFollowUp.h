#pragma once

// The component that follows up a command its entity took (a spoken
// acknowledgement, say). Command-handling components call
// IssueCommandFollowUp once they have queued the command's action.

#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class CommandFollowUp {
public:
    virtual ~CommandFollowUp() = default;
    virtual void CommandTaken(SimEntity& entity) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CommandFollowUp>("CommandFollowUp");
        return info;
    }
};

// Tells the entity's first follow-up component when the entity belongs to the world's local participant;
// nothing otherwise.
void IssueCommandFollowUp(SimEntity& entity);

} // namespace Veltor::Common
