#pragma once

// See SelfChargingToggleConfig. The counter is the charge (0..ChargeTicks)
// while off and the rest of the run (0..ActiveTicks) while on; a switch
// rescales it so the bar keeps its fill. A full run lasts ActiveTicks + 1
// ticks: the ability goes off in the tick after the counter reached 0.
// Disabling is the reset: the run ends, the ready flag goes and the counter
// returns to its creation value. The second condition only freezes it.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ProgressDisplay.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"
#include "Veltor.Mods.Common/Orders/ImmediateCommandRule.h"
#include "Veltor.Mods.Common/Toggles/SelfChargingToggleConfig.h"

#include <cstdint>
#include <string_view>

namespace Veltor::Common {

class SelfChargingToggle final : public ConditionalComponentOf<SelfChargingToggleConfig, TwoConditionComponent>,
                                 public CommandIssuer,
                                 public CommandReceiver,
                                 public ImmediateCommandSource,
                                 public TickingComponent,
                                 public ProgressDisplay {
public:
    static constexpr std::string_view CommandName = "SelfChargingToggle";

    // ContentError for durations below 1.
    explicit SelfChargingToggle(const SelfChargingToggleConfig& config);

    int32_t Counter() const noexcept { return counter_; }
    bool Active() const noexcept { return active_; }
    int32_t ActiveToken() const noexcept { return activeToken_; }
    int32_t ReadyToken() const noexcept { return readyToken_; }
    int32_t ReadyThresholdOff() const noexcept { return readyThresholdOff_; }
    int32_t ReadyThresholdOn() const noexcept { return readyThresholdOn_; }

    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    static CommandRecord MakeCommand(SimEntity& subject, bool queued);
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { OnCommand(entity, command); }

    // A queued command may always be given (its action waits); otherwise
    // only while the ability can switch.
    bool MayIssue(bool queued) const { return queued || CanToggle(); }
    const std::string& CommandCursor() const;
    bool MayIssueCommand(const SimEntity&, bool queued) const override { return MayIssue(queued); }
    std::string CommandPointer(const SimEntity&, bool) const override { return CommandCursor(); }

    bool CanToggle() const;
    // Switches on or off with the counter rescaled; no test of CanToggle.
    void Toggle(SimEntity& entity);
    void Tick(SimEntity& entity) override;
    void Reset(SimEntity& entity);

    float Fraction() const;
    ArgbColor BarColor() const noexcept { return active_ ? Config().ActiveColor : Config().ChargingColor; }
    bool ShowBar() const noexcept { return Config().ShowBarSetting; }
    float ProgressFraction() const override { return Fraction(); }
    ArgbColor ProgressColour() const override { return BarColor(); }
    float ProgressSecondValue() const override { return 0; }
    bool ProgressFlag() const override { return ShowBar(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnDisabled(SimEntity& entity) override;

private:
    int32_t InitialCounter() const;
    void EnterActive(SimEntity& entity);
    void LeaveActive(SimEntity& entity);

    int32_t activeToken_ = NoFlagToken;
    int32_t readyToken_ = NoFlagToken;
    int32_t counter_;
    bool active_ = false;
    int32_t readyThresholdOff_;
    int32_t readyThresholdOn_;
};

} // namespace Veltor::Common
