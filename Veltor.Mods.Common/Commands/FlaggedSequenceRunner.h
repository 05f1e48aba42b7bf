#pragma once

// Plays its entity's configured sequence (an animation of the step) while
// holding its flag, and calls the completion once the sequence is done.

#include "Veltor.Game/Support/TypeInfo.h"

#include <functional>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class FlaggedSequenceRunner {
public:
    virtual ~FlaggedSequenceRunner() = default;
    virtual void Start(SimEntity& entity, std::function<void()> completion) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<FlaggedSequenceRunner>("FlaggedSequenceRunner");
        return info;
    }
};

} // namespace Veltor::Common
