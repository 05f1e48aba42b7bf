#pragma once

// Heals the entity by itself while its hit points are below Threshold
// percent of the maximum: RepairAmount plus RepairCostPercent of the
// maximum every Interval ticks, none for DamageDelay ticks after it was hurt.
//
//     SelfRepair:
//         RepairAmount: 10
//         Interval: 25
//         Threshold: 75
//         DamageDelay: 100

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"

#include <cstdint>

namespace Veltor::Common {

class SelfRepairConfig : public ConditionalComponentConfig {
public:
    // The kinds of the healing record.
    DamageKindSet RepairKinds;
    int32_t RepairAmount = 5;
    int32_t RepairCostPercent = 0;
    int32_t Interval = 5;
    int32_t Threshold = 50;
    int32_t DamageDelay = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
