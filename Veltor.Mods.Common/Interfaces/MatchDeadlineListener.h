#pragma once

// A component of the world's entity or of a participant's own entity that
// hears when the match's time limit runs out (once, on the tick the limit
// is reached), with the entity it belongs to.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class MatchDeadlineListener {
public:
    virtual ~MatchDeadlineListener() = default;
    virtual void DeadlineReached(SimEntity& entity) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<MatchDeadlineListener>("MatchDeadlineListener");
        return info;
    }
};

} // namespace Veltor::Common
