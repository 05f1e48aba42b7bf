#pragma once

// An ability that charges by itself over ChargeTicks ticks, is switched on by
// a command without a target once ReadyAt charge is there, runs for up to
// ActiveTicks ticks holding ActiveFlag and then switches itself off. The
// first condition enables it (a disable restores InitialCharge), the second
// freezes the counter.
//
//     SelfChargingToggle:
//         ActiveFlag: sprinting
//         ChargeTicks: 750
//         ActiveTicks: 100
//         ReadyFlag: sprint-ready

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

class SelfChargingToggleConfig final : public TwoConditionComponentConfig {
public:
    SelfChargingToggleConfig();

    std::string ActiveFlag;
    // Held while the counter is at or above the threshold of the current
    // mode; none: no ready flag.
    std::optional<std::string> ReadyFlag;
    std::string ReadyCursor;
    std::string BlockedPointer;
    std::vector<std::string> ActivateSounds;
    std::vector<std::string> DeactivateSounds;
    std::string CommandFeedback;
    // Below 0 or at least ChargeTicks: full.
    int32_t InitialCharge = -1;
    int32_t ChargeTicks = 500;
    // Below 0 or above ChargeTicks: ChargeTicks.
    int32_t ReadyAt = -1;
    int32_t ActiveTicks = 1;
    bool AllowEarlyStop = false;
    bool AlwaysQueueAction = false;
    ArgbColor ChargingColor{0xFFFF00FFu};
    ArgbColor ActiveColor{0xFF8B008Bu};
    bool ShowBarSetting = true;

    // Both conditions, then the durations (ContentError below 1).
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    // ContentError when ChargeTicks or ActiveTicks is below 1.
    void CheckDurations() const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
