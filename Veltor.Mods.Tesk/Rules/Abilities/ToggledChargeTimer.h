#pragma once

// The charge timer of a toggled ability (ToggledPowerProviderConfig). While
// the ability is off the timer charges as every timer does; once it has
// been fully charged the ability is armed and may be switched on. While it
// is on, the charge drains by DrainPerTick each tick in place of the
// countdown, and once it is used up the ability switches itself off and is
// no longer armed. Switching goes through a command named after the key,
// for the participant's entity, whose extra data is 1 to switch on and 0
// to switch off; any other value changes nothing.

#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Veltor::Tesk {

class ToggledPowerProviderConfig;

class ToggledChargeTimer final : public Common::ChargeTimer {
public:
    static constexpr uint32_t SwitchOffValue = 0;
    static constexpr uint32_t SwitchOnValue = 1;

    ToggledChargeTimer(std::string key, const Common::ChargedAbilityConfig& config, Common::ChargeTimerManager& manager)
        : ChargeTimer(std::move(key), config, manager) {}

    bool Armed() const noexcept { return armed_; }
    bool Running() const noexcept { return running_; }
    int32_t PendingCharge() const noexcept { return pendingCharge_; }

    // Charge given from outside, in hundredths of a tick: a negative amount
    // lengthens a run. It waits for the next running tick.
    void AddCharge(int32_t amount) noexcept;
    void Tick() override;
    // While armed and active: the switch command, on while off and off
    // while on, through the world. Nothing otherwise.
    void RequestSwitch();
    // The switch command of the key.
    void ResolveSwitch(const CommandRecord& record);
    // While active: the running indicator while on, the ready one while
    // armed; none otherwise.
    std::optional<std::string> StatusIndicator() const;
    // Switches off: every provider gives up its flag. An ability whose
    // charge is used up, or that is no longer active, is no longer armed.
    void Stop();

    // ChargeTimer
    void CarryOut(const CommandRecord& command) override { ResolveSwitch(command); }
    // The request needs no aiming: it switches, and there is nothing to aim.
    Common::ChargedAbility* StartAiming() override;
    std::optional<std::string> StatusText() const override { return StatusIndicator(); }
    std::optional<int32_t> ExtraSyncValue() const override;

    // The switch command of the key for the participant's entity: not
    // queued, no target, the value in the extra data.
    static CommandRecord SwitchCommand(SimEntity& participant, const std::string& key, uint32_t value);

    // InvalidCastError unless the configuration is a ToggledPowerProviderConfig.
    const ToggledPowerProviderConfig& ToggleConfig() const;

private:
    bool armed_ = false;
    bool running_ = false;
    int32_t pendingCharge_ = 0;
};

} // namespace Veltor::Tesk
