#pragma once

// When and how its entity engages others: on which stances and kinds, how
// many repeats of contact it needs, and what the completion does (take the
// target over, or damage it while it is above a health threshold).

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Mods.Common/Engagement/EngageTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class EngageRuleConfig final : public ConditionalComponentConfig {
public:
    EngageTypeSet Types;
    DamageKindSet SabotageDamageKinds;
    std::string AboveThresholdCursor = "enter-damage";
    std::string TargetCursor = "enter";
    std::string BlockedTargetCursor = "enter-blocked";
    std::string CommandFeedback = "Engage";
    // Percent of the maximum hit points; 0 always takes over.
    int32_t HealthThreshold = 0;
    int32_t SabotageDamagePercent = 50;
    int32_t RequiredRepeats = 0;
    bool ConsumeEngager = true;
    int32_t CaptureExperience = 0;
    // 1 enemy, 2 neutral, 4 ally.
    int32_t StanceFlags = 3;
    int32_t ExperienceStances = 1;
    ArgbColor TargetLineColor{0xFFDC143Cu};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
