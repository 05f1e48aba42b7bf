#pragma once

// A step of the world entity's components that the debug world-operation
// command runs once per command, in component order.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class DebugWorldStep {
public:
    virtual ~DebugWorldStep() = default;
    virtual void RunDebugStep(SimulationWorld& world) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DebugWorldStep>("DebugWorldStep");
        return info;
    }

protected:
    DebugWorldStep() = default;
    DebugWorldStep(const DebugWorldStep&) = default;
    DebugWorldStep& operator=(const DebugWorldStep&) = default;
};

} // namespace Veltor::Common
