#pragma once

#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor {

class SimulationWorld;

// The way pointer input turns into commands or selection right now. A world
// holds one; the mode it replaces is deactivated first.
class WorldInputMode {
public:
    virtual ~WorldInputMode() = default;
    virtual void Deactivate(SimulationWorld& world) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<WorldInputMode>("WorldInputMode");
        return info;
    }
};

} // namespace Veltor
