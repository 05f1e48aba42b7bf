/*
 * Adds two flags, armed and running, on top of the base countdown. Tick arms the ability when the
 * countdown gets to zero; RequestSwitch only issues a command, and the state changes when CarryOut
 * hands that command to ResolveSwitch. Stop is the one way out of running, whether by command, by
 * a used-up charge or by the timer going inactive. While running_ is true, armed_ is true as well.
 */
#include "Veltor.Mods.Tesk/Rules/Abilities/ToggledChargeTimer.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/ToggledPowerProvider.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/ToggledPowerProviderConfig.h"

#include <algorithm>
#include <limits>

namespace Veltor::Tesk {
namespace {

// The cast below is unchecked, so the exact type match has to come first. The source must not be
// null.
ToggledPowerProvider& ExactProvider(Common::ChargedAbility* source) {
    if (&source->Type() != &ToggledPowerProvider::StaticType())
        throw InvalidCastError("A toggled ability's timer is fed by a " + std::string(source->Type().Name()) +
                               ", not a ToggledPowerProvider.");
    return static_cast<ToggledPowerProvider&>(*source);
}

} // namespace

CommandRecord ToggledChargeTimer::SwitchCommand(SimEntity& participant, const std::string& key, uint32_t value) {
    return CommandRecord(key, participant.shared_from_this(), CommandTarget::None, std::nullopt, false, nullptr,
                         PackedCell::Zero, value, nullptr);
}

const ToggledPowerProviderConfig& ToggledChargeTimer::ToggleConfig() const {
    const Common::ChargedAbilityConfig* info = Info();
    if (info == nullptr || &info->Type() != &ToggledPowerProviderConfig::StaticType())
        throw InvalidCastError("A toggled ability's timer needs a ToggledPowerProviderConfig.");
    return static_cast<const ToggledPowerProviderConfig&>(*info);
}

void ToggledChargeTimer::AddCharge(int32_t amount) noexcept {
    pendingCharge_ = static_cast<int32_t>(std::clamp<int64_t>(
        int64_t{pendingCharge_} + amount, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void ToggledChargeTimer::Tick() {
    // Taken before the base class counts down, because a running tick works from this value and
    // replaces the base result.
    const int32_t before = Remaining();
    ChargeTimer::Tick();
    if (Active()) {
        if (Remaining() >= -99 && Remaining() <= 99) armed_ = true;
    } else if (running_) {
        Stop();
    }
    if (!running_) return;
    // The drain replaces this tick's countdown. Worked out wide: a large
    // charge given from outside must not wrap round.
    const int64_t full = int64_t{ChargeTicks()} * 100;
    // With ChargeTicks 10, full is 1000: from 950 a drain of 100 gives 1050, which is set back to
    // 1000 and ends the run. Landing on exactly 1000 keeps it running until a later tick goes
    // past.
    const int64_t drained = int64_t{before} + pendingCharge_ + ToggleConfig().DrainPerTick;
    pendingCharge_ = 0;
    SetRemaining(static_cast<int32_t>(
        std::clamp<int64_t>(drained, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
    if (drained > full) {
        // Has to come before Stop, which reads Remaining to decide whether the ability stays
        // armed.
        SetRemaining(static_cast<int32_t>(full));
        Stop();
    }
}

void ToggledChargeTimer::RequestSwitch() {
    if (!armed_ || !Active()) return;
    SimEntity& subject = Manager().Entity();
    subject.World().IssueCommand(SwitchCommand(subject, Key(), running_ ? SwitchOffValue : SwitchOnValue));
}

Common::ChargedAbility* ToggledChargeTimer::StartAiming() {
    RequestSwitch();
    return nullptr;
}

void ToggledChargeTimer::ResolveSwitch(const CommandRecord& record) {
    if (running_ && record.ExtraData() == SwitchOffValue) Stop();
    // Armed is tested again here, since the charge may have run out between the request and the
    // command.
    if (!armed_ || record.ExtraData() != SwitchOnValue) return;
    const auto enabled = std::find_if(Sources().begin(), Sources().end(),
                                      [](const Common::ChargedAbility* source) { return !source->IsDisabled(); });
    if (enabled == Sources().end()) return;
    running_ = true;
    (*enabled)->AnnounceUse();
    Common::MatchActivity::Note((*enabled)->Entity(), Common::MatchActivity::Charge);
    // Disabled providers are switched on too: one enabled provider is enough, and the first such
    // one makes the announcement.
    for (Common::ChargedAbility* source : Sources()) ExactProvider(source).SwitchOn();
}

std::optional<std::string> ToggledChargeTimer::StatusIndicator() const {
    if (!Active()) return std::nullopt;
    if (running_) return ToggleConfig().RunningIndicator;
    if (armed_) return ToggleConfig().ReadyIndicator;
    return std::nullopt;
}

void ToggledChargeTimer::Stop() {
    running_ = false;
    SetReadyNotified(false);
    // Switching off at 400 of 1000 keeps the ability armed, so it can be switched on again without
    // a full recharge.
    if (!Active() || int64_t{Remaining()} >= int64_t{ChargeTicks()} * 100) armed_ = false;
    for (Common::ChargedAbility* source : Sources()) ExactProvider(source).SwitchOff();
}

std::optional<int32_t> ToggledChargeTimer::ExtraSyncValue() const {
    // The pending charge sits above the two flag bits: 5 while running and armed gives 20 + 2 + 1
    // = 23.
    return static_cast<int32_t>((static_cast<uint32_t>(pendingCharge_) << 2) | (running_ ? 2u : 0u) |
                                (armed_ ? 1u : 0u));
}

} // namespace Veltor::Tesk
