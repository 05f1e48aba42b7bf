#pragma once

// The settings of an entity's handler switch, through which it uses berth
// hosts:
//
//     HandlerSwitch:
//         OccupancyWeight: 12
//         RetryWaitTicks: 125
//         ServiceCondition: loaded
//
// Hosts are compared by squared cell distance (or path cost, for an entity
// that moves) plus OccupancyWeight for every visitor a host holds already.

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class HandlerSwitchConfig final : public ConditionalComponentConfig {
public:
    // Its value on the entity's flags is kept for other components to read.
    std::shared_ptr<const FlagExpression> ServiceCondition;
    std::string TargetCursor;
    // Shown over a host that has no room now.
    std::string BlockedTargetCursor;
    std::string CommandFeedback;
    int32_t RetryWaitTicks = 125;
    int32_t OccupancyWeight = 12;
    ArgbColor TargetLineColor{0xFF008000};

    HandlerSwitchConfig();

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
