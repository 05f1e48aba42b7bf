#pragma once

// A component that goes from one state into another and back in two
// phases (a hatch opening, a turret deploying): idle, running, done and
// running back. Its settings say whether the entity turns to a facing
// before it begins.

#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Support/TypeInfo.h"

#include <cstdint>

namespace Veltor::Common {

class TwoPhaseTransition {
public:
    enum Stage : int32_t { Idle = 0, Running = 1, Done = 2, RunningBack = 3 };

    virtual ~TwoPhaseTransition() = default;
    virtual Stage CurrentStage() const = 0;
    virtual void Begin(bool forced) = 0;
    virtual void Complete(bool forced) = 0;
    virtual bool TurnsFirst() const = 0;
    virtual TurnAngle TurnFacing() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TwoPhaseTransition>("TwoPhaseTransition");
        return info;
    }
};

} // namespace Veltor::Common
