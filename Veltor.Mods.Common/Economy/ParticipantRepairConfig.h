#pragma once

// Lets allied participants repair a structure out of their own funds. Each
// can join or leave by a toggle; every StepInterval ticks each repairer pays
// its share of healing StepHitPoints, and the more repairers paid the more
// is healed (SpeedBonuses, in percent, one entry per number of payers). Once
// the structure is whole, every repairer other than its owner earns
// RepairerBonusPoints and the repair ends.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class ParticipantRepairConfig : public ConditionalComponentConfig {
public:
    DamageKindSet RepairDamageKinds;
    std::vector<int32_t> SpeedBonuses{100, 150, 175, 200, 220, 240, 255, 270, 280};
    // Held once per repairer.
    std::string RepairingFlag;
    // Heard by the participant who joins, shown to the owner.
    std::string StartSound;
    std::string StartNotice;
    // Heard by the last participant to leave, shown to the owner.
    std::string StopSound;
    std::string StopNotice;
    // Percent of the structure's value that healing it from nothing costs.
    int32_t CostPercent = 20;
    int32_t StepInterval = 24;
    int32_t StepHitPoints = 7;
    // Drops every repairer when the component is switched off mid-repair.
    bool StopWhenDisabled = false;
    int32_t RepairerBonusPoints = 0;

    // ContentError for an empty SpeedBonuses (the repairers' table would
    // have no entry to read).
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
