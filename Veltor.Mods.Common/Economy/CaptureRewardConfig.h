#pragma once

// Pays (or charges) whoever captures the entity a fixed amount.
//
//     CaptureReward:
//         RewardAmount: 500

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"

#include <cstdint>

namespace Veltor::Common {

class CaptureRewardConfig : public ConditionalComponentConfig {
public:
    // The capture must share a kind with these; empty takes any capture.
    DamageKindSet RewardKinds;
    // Negative amounts are taken, at most what the new owner holds.
    int32_t RewardAmount = 0;
    bool ShowReward = true;
    int32_t RewardTextTicks = 30;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
