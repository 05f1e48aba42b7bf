#pragma once

// Hosts offer berths that an entity enters and leaves, one entity at a time
// (a pad, a bay, a repair slot). An entity picks and holds at most one
// through its handler switch (Transport/Gathering/HandlerSwitch.h); components that
// want to hear of the approaches implement HandlerApproachListener.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class BerthHost;

class HandlerApproachListener {
public:
    virtual ~HandlerApproachListener() = default;
    virtual void OnApproaching(SimEntity& entity, SimEntity& host, BerthHost& handler) = 0;
    virtual void OnApproachCancelled(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<HandlerApproachListener>("HandlerApproachListener");
        return info;
    }
};

} // namespace Veltor::Common
