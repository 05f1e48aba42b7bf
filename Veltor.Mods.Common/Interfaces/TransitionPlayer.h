#pragma once

// A component that shows its entity changing between two looks (deploying,
// folding up) with one sequence: forwards into the second look, backwards
// out of it. Each call tells `done` once the sequence has ended; a null
// `done` is allowed. The components that change the entity's state ask it.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class TransitionPlayer {
public:
    using Callback = std::function<void()>;

    virtual ~TransitionPlayer() = default;
    virtual void PlayForward(SimEntity& entity, Callback done) = 0;
    virtual void PlayBackward(SimEntity& entity, Callback done) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TransitionPlayer>("TransitionPlayer");
        return info;
    }

protected:
    TransitionPlayer() = default;
    TransitionPlayer(const TransitionPlayer&) = default;
    TransitionPlayer& operator=(const TransitionPlayer&) = default;
};

} // namespace Veltor::Common
