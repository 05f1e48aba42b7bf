#pragma once

// A protective stance the entity takes for StanceTicks ticks after it is
// hit by damage of one of the TriggerKinds: in it the damage of the listed
// kinds is scaled by StanceDamagePercents, the entity moves at
// StanceSpeedPercent, shows the StanceSequence variant of its sequences and
// its turning part sits at StanceOffset. Without trigger kinds the stance is
// permanent while the component is enabled, which needs StanceTicks < 0.
//
//     CoverStance:
//         TriggerKinds: Bullet
//         StanceDamagePercents:
//             Bullet: 50
//         StanceTicks: 100

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountConfig.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Common {

class CoverStanceConfig : public RotatingMountConfig {
public:
    static constexpr std::string_view DefaultStanceSequence = "cover-";

    DamageKindSet TriggerKinds;
    // Damage kind -> percent, applied in this order.
    OrderedMap<std::string, int32_t> StanceDamagePercents;
    std::string StanceSequence{DefaultStanceSequence};
    // Negative: permanent.
    int32_t StanceTicks = 100;
    int32_t StanceSpeedPercent = 50;
    Int3Offset StanceOffset{500, 0, 0};

    // ContentError for a stance that would end but has nothing to start it.
    void CheckTriggers();
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
