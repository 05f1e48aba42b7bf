#pragma once

// The tuning of a computer participant's answers to threats, on the
// participant's own entity: which attackers count as threats, whose cell an
// attack records, what counts as cover near a place, how many idle units
// answer, how often it decides, and the sizes of the swept box, the cover
// search and the merging of sites. Radii are in cells; the interval is in
// ticks.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

class AiResponseModuleConfig final : public ConditionalComponentConfig {
public:
    // An enemy with one of these target types is no threat.
    TargetTypeSet IgnoredAttackerTypes;
    // An attacked entity of these types records its attacker's cell, any
    // other its own.
    TargetTypeSet AttackerCellTypes;
    // Own or allied entities of these types near a place cover it.
    TargetTypeSet DefenderTypes;
    // Enemies of these types near a place cover it too (it is not answered).
    TargetTypeSet EnemyPresenceTypes;
    int32_t GroupSize = 1;
    int32_t ResponseInterval = 20;
    int32_t AreaMargin = 1;
    int32_t CoverRadius = 9;
    int32_t MergeRadius = 6;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
