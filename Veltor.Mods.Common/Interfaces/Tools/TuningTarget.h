#pragma once

// A world component whose two parameters can be adjusted live from the
// keyboard: a switch, a flag that says something was adjusted, and the
// two values. What they mean, and when the flag is taken back, is the
// component's own. The values are local to this machine: they never
// reach the simulation or the network.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class TuningTarget {
public:
    virtual ~TuningTarget() = default;

    bool Enabled = false;
    bool Changed = false;
    float FirstParameter = 0.0f;
    float SecondParameter = 0.0f;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TuningTarget>("TuningTarget");
        return info;
    }

protected:
    TuningTarget() = default;
    TuningTarget(const TuningTarget&) = default;
    TuningTarget& operator=(const TuningTarget&) = default;
};

} // namespace Veltor::Common
