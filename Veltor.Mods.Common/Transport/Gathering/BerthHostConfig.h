#pragma once

// The settings of a host that serves visitors one at a time at its berth
// (a refinery's unloading bay):
//
//     BerthHost:
//         HostKinds: Resources
//         Capacity: 3
//         BerthOffset: 0,512,0
//         BerthFacing: 256
//
// Up to Capacity visitors hold a reservation at a time; the one served
// stands at the host's centre plus BerthOffset, facing BerthFacing. The
// BerthAction values are handed to the visit action the host queues.

#include "Veltor.Mods.Common/Transport/Gathering/BerthKinds.h"

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class BerthHostConfig final : public ConditionalComponentConfig {
public:
    BerthKindSet HostKinds;
    int32_t Capacity = 3;
    int32_t BerthActionParam = 10;
    TurnAngle BerthFacing;
    Int3Offset BerthOffset;
    bool BerthActionFlag = false;
    Int3Offset BerthActionOffset;
    int32_t BerthActionParam2 = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
