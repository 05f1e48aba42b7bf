#pragma once

// The tuning of a computer participant's squad manager, on the
// participant's own entity: which unit types go where, how large and how
// frequent its attacks and raids are, and the radii its squads scan.
// Unit types are descriptor names, compared exactly; radii are in cells
// (1024 world units each); intervals are in ticks, and an interval of 0 or
// less runs its operation every tick, except SquadTickInterval, which must
// be at least 1.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace Veltor::Common {

class AiSquadManagerConfig final : public ConditionalComponentConfig {
public:
    // The target type the air squads look for unless the rules say otherwise.
    static constexpr std::string_view DefaultAirTargetType = "Air";

    AiSquadManagerConfig();

    // New units of these types join the one ListedGround squad.
    std::set<std::string> DedicatedUnitTypes;
    // New units of these types join the one Air squad (tested first).
    std::set<std::string> AirUnitTypes;
    // Never taken over.
    std::set<std::string> ExcludedUnitTypes;
    // Tracked for every participant: own ones give base cells, enemy ones
    // are raid objectives.
    std::set<std::string> BaseEntityTypes;
    // Loaded for the rules' sake; nothing reads it.
    std::set<std::string> SpareUnitTypes;
    // Damage to an own unit of these types calls the guard; never guards.
    std::set<std::string> ProtectedUnitTypes;
    TargetTypeSet AirTargetTypes;
    // An enemy showing any of these target types is no target.
    TargetTypeSet IgnoredTargetTypes;
    // The fixed part of the idle units a main attack waits for, and the
    // fewest new units a raid sets out with.
    int32_t MainAttackMinimum = 8;
    // A main attack waits for MainAttackMinimum plus a draw below this.
    int32_t MainAttackRandomExtra = 30;
    // The most units one main attack takes and a raid squad holds; 0 or
    // less for no limit.
    int32_t MaximumSquadSize = 0;
    int32_t NewUnitsInterval = 50;
    int32_t RaidInterval = 600;
    // The ticks over which every squad is ticked once.
    int32_t SquadTickInterval = 75;
    int32_t MainAttackInterval = 0;
    int32_t RaidDefenceRadius = 15;
    int32_t GuardRecruitRadius = 15;
    // Loaded for the rules' sake; nothing reads it.
    int32_t SpareRadius = 20;
    int32_t AttackScanRadius = 10;
    int32_t DangerScanRadius = 10;
    int32_t AttackRadius = 12;
    int32_t GuardScanRadius = 8;

    // ContentError naming the field when DangerScanRadius is 0 or less or
    // SquadTickInterval below 1 (the squads of a cycle are spread by
    // dividing by what is left of it).
    void CheckRanges() const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
