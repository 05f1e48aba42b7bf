#pragma once

// One countdown shared by every charged ability of a participant that has
// the same key (see ChargeTimerManager). The charge is counted in
// hundredths of a tick: a fresh timer holds ChargeTicks x 100 (0 when the
// configuration begins ready) and spends 100 per active tick down to 0;
// it is ready while the remainder lies within -99..99.
//
// A timer is blocked (and so not active) once its participant has lost,
// while the key's prerequisites are unmet (unless the developer options
// ignore them), while every source is disabled, and for good once a
// single-use ability was used. Disabling every source resets the charge;
// pausing every source holds it; losing the prerequisites resets it.
//
// The sources are the abilities that feed the timer, in the order they
// came; the first of them is told when charging starts and when the charge
// is complete, and the unpaused, enabled source nearest the target carries
// a command out.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class CommandRecord;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class ChargedAbility;
class ChargedAbilityConfig;
class ChargeTimerManager;

class ChargeTimer {
public:
    // The default texts of a configuration without text keys.
    static constexpr std::string_view DefaultFirstText = "Charging";
    static constexpr std::string_view DefaultSecondText = "Ready";
    // What the developer options' fast charge leaves at most: 25 ticks.
    static constexpr int32_t FastChargeRemaining = 2500;

    ChargeTimer(std::string key, const ChargedAbilityConfig& config, ChargeTimerManager& manager);
    virtual ~ChargeTimer() = default;
    ChargeTimer(const ChargeTimer&) = delete;
    ChargeTimer& operator=(const ChargeTimer&) = delete;

    ChargeTimerManager& Manager() const noexcept { return *manager_; }
    const std::string& Key() const noexcept { return key_; }
    const std::vector<ChargedAbility*>& Sources() const noexcept { return sources_; }
    // Appends the ability (again, when it is there already).
    void AddSource(ChargedAbility& source) { sources_.push_back(&source); }
    // Removes the first occurrence; false when it is not a source.
    bool RemoveSource(const ChargedAbility& source);
    const std::string& FirstText() const noexcept { return firstText_; }
    const std::string& SecondText() const noexcept { return secondText_; }
    int32_t ChargeTicks() const noexcept { return chargeTicks_; }
    // The remaining charge in hundredths of a tick.
    int32_t Remaining() const noexcept { return remaining_; }
    // Remaining / 100, truncated.
    int32_t RemainingTicks() const noexcept { return remaining_ / 100; }
    bool Active() const noexcept { return active_; }
    void SetActive(bool value) noexcept { active_ = value; }
    bool HasEnabledSource() const noexcept { return hasEnabledSource_; }
    bool Available() const noexcept { return available_; }
    bool UsedUp() const noexcept { return usedUp_; }
    bool ChargingNotified() const noexcept { return chargingNotified_; }
    bool ReadyNotified() const noexcept { return readyNotified_; }

    bool IsBlocked() const noexcept;
    bool IsReady() const noexcept { return active_ && remaining_ >= -99 && remaining_ <= 99; }
    // A text of the timer's own that the displays show in place of its
    // time or state; none for the plain timer.
    virtual std::optional<std::string> StatusText() const { return std::nullopt; }
    // The configuration of the first source; null without sources.
    const ChargedAbilityConfig* Info() const noexcept;
    // Whether a source on the entity is enabled (the timers the interface
    // shows for that entity).
    bool HasEnabledSourceOn(const SimEntity& entity) const noexcept;

    void Restart() noexcept { remaining_ = FullCharge(); }

    // The manager's calls, in this order of overriding.
    // Carries the command out with the nearest enabled, unpaused source and
    // starts the charge over; nothing while the timer is not ready or for a
    // cell target off the map.
    virtual void CarryOut(const CommandRecord& command);
    virtual void Tick();
    // Losing the prerequisites resets the charge; regaining them does not.
    virtual void SetAvailable(bool value);

    // The local player wants to aim: while ready, the aiming notice to the
    // owner and the first unpaused source, which the interface aims by its
    // style (UI/Aiming/AbilityAiming); null while not ready or with every
    // source paused. Only outside the synchronised simulation.
    virtual ChargedAbility* StartAiming();

    // State of a derived timer that the participants compare, beyond the
    // charge and the flags the manager hashes itself; none for the plain
    // timer.
    virtual std::optional<int32_t> ExtraSyncValue() const { return std::nullopt; }

protected:
    // For timers that spend or refill the charge by their own rules.
    void SetRemaining(int32_t value) noexcept { remaining_ = value; }
    void SetReadyNotified(bool value) noexcept { readyNotified_ = value; }

private:
    int32_t FullCharge() const noexcept { return chargeTicks_ * 100; }
    bool TargetOffMap(const CommandRecord& command) const;

    ChargeTimerManager* manager_;
    std::string key_;
    std::vector<ChargedAbility*> sources_;
    std::string firstText_;
    std::string secondText_;
    int32_t chargeTicks_;
    int32_t remaining_;
    bool active_ = false;
    bool hasEnabledSource_ = false;
    bool available_ = true;
    bool usedUp_ = false;
    bool chargingNotified_ = false;
    bool readyNotified_ = false;
};

} // namespace Veltor::Common
