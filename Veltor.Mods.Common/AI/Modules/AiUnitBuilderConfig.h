#pragma once

// The tuning of a computer participant's unit production, on the
// participant's own entity: the queue types it visits in turn, the share of
// its army each unit type should make up, limits and earliest frames per
// type, and when it holds back. Names are descriptor names compared exactly.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class AiUnitBuilderConfig final : public ConditionalComponentConfig {
public:
    AiUnitBuilderConfig();

    // Visited in round robin, one decision each.
    std::vector<std::string> QueueTypes;
    // Percent of the participant's units of these types each should make
    // up; in the order the rules give them. Missing reads as empty (then
    // nothing is built at random).
    OrderedMap<std::string, int32_t> UnitShares;
    // Most units of a type to keep.
    OrderedMap<std::string, int32_t> UnitLimits;
    // A type is not built before this world frame.
    OrderedMap<std::string, int32_t> UnitDelays;
    // No random building while the squad manager reports at least this many
    // idle units; 0 or less: no limit.
    int32_t IdleUnitMaximum = -1;
    // No building while this many live units of the share types stand; 0 or
    // less: no limit.
    int32_t UnitMaximum = 0;
    int32_t MinimumCash = 500;
    // Ticks between decisions; below 6 counts as 5.
    int32_t CheckInterval = 30;

    // The interval decisions come at.
    int32_t EffectiveInterval() const noexcept { return CheckInterval > 5 ? CheckInterval : 5; }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
