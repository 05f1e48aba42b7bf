#pragma once

// The tuning of a computer participant's base building, on the participant's
// own entity: which buildings fill which role, the queue types the builders
// serve, the rings sites are searched in, the power reserve and economy
// minimum, the builders' waits and the rally sweep. Names are descriptor
// names compared exactly; radii are in cells; waits are in ticks.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace Veltor::Common {

class AiBaseModuleConfig final : public ConditionalComponentConfig {
public:
    static constexpr std::string_view DefaultBuildQueueType = "Building";
    static constexpr std::string_view DefaultDefenseQueueType = "Defense";
    static constexpr std::string_view DefaultWaterType = "Water";

    AiBaseModuleConfig();

    // Their count gates unit production; their cells are the base cells.
    std::set<std::string> AnchorNames;
    // Loaded for the rules' sake; nothing reads it.
    std::set<std::string> ExtraNames;
    std::set<std::string> EconomyNames;
    std::set<std::string> PowerNames;
    // While one of these stands the economy minimum rises by EconomyExtra.
    std::set<std::string> UnitFactoryNames;
    std::set<std::string> FactoryNames;
    // Empty switches every water check off.
    std::set<std::string> NavalFactoryNames;
    std::set<std::string> StorageNames;
    std::set<std::string> DefenseNames;
    std::set<std::string> BuildQueueTypes;
    std::set<std::string> DefenseQueueTypes;
    std::set<std::string> WaterTypes;
    // Percent of the participant's buildings each name should make up; in
    // the order the rules give them. Missing from the rules reads as empty.
    OrderedMap<std::string, int32_t> ShareByName;
    // Most buildings of a name, built plus in production.
    OrderedMap<std::string, int32_t> CapByName;
    // A name is not chosen before this world tick.
    OrderedMap<std::string, int32_t> EarliestTickByName;
    int32_t BaseRingInner = 2;
    int32_t BaseRingOuter = 20;
    int32_t PowerReserveFloor = 0;
    int32_t PowerReserveCeiling = 0;
    int32_t PowerReserveStep = 0;
    int32_t PowerReserveStepSize = 1;
    int32_t EconomyMinimum = 1;
    int32_t EconomyExtra = 1;
    int32_t IdleWait = 125;
    int32_t BusyWait = 25;
    int32_t WaitJitter = 10;
    int32_t FailurePause = 1500;
    int32_t FailureLimit = 3;
    int32_t ResourceCellTries = 3;
    int32_t BaseRecheckWait = 1500;
    int32_t ForwardDefenseChance = 100;
    int32_t DefenseRingInner = 5;
    int32_t DefenseRingOuter = 20;
    // 0 or less switches the added factories off.
    int32_t FactoryCashLevel = 5000;
    int32_t RallyRadius = 8;
    int32_t WaterCheckRadius = 8;
    int32_t BuildCashFloor = 500;
    // Taken as at least 2.
    int32_t RallyInterval = 100;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
