#pragma once

// Implemented by components of the world's own entity that react to the
// host's world notice (the dispatcher calls each of them with the world).

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

class SimulationWorld;

class WorldNoticeHandler {
public:
    virtual ~WorldNoticeHandler() = default;
    virtual void OnWorldNotice(SimulationWorld& world) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<WorldNoticeHandler>("WorldNoticeHandler");
        return info;
    }
};

} // namespace Veltor
