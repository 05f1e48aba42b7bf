#pragma once

// Pays the entity's owner Amount (scaled by the entity's CashGrantModifier
// components) every Interval + 1 ticks, into cash or into the stored
// resources, and shows what was paid above the entity. Disabled, the
// countdown is held at Interval; the second condition pauses it as it is.
//
//     PeriodicCashGrant:
//         Interval: 250
//         Amount: 20
//         ToStoredResources: true

#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

class PeriodicCashGrantConfig : public TwoConditionComponentConfig {
public:
    int32_t Interval = 50;
    int32_t InitialDelay = 0;
    // Negative amounts take from the owner.
    int32_t Amount = 15;
    bool ShowAmount = true;
    int32_t AmountDisplayTicks = 30;
    bool ToStoredResources = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
