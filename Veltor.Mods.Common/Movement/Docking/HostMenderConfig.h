#pragma once

// The settings of a host that mends the entities it services (a repair
// pad), charging their owner for it:
//
//     HostMender:
//         HealAmount: 10
//         ValuePercent: 50
//         StepInterval: 7
//
// A step heals HealAmount (or the entity's own override) and costs
// value × ValuePercent × heal / (maximum hit points × 100), at least 1
// when anything is charged. OwnerReward goes to the host owner's
// experience when it mends another owner's entity whole.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class HostMenderConfig final : public ConditionalComponentConfig {
public:
    DamageKindSet HealKinds;
    std::string StartSound;
    std::string StartText;
    std::string DoneSound;
    std::string DoneText;
    int32_t ValuePercent = 0;
    int32_t HealAmount = 10;
    int32_t StepInterval = 7;
    int32_t OwnerReward = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
