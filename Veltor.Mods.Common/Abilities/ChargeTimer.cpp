/*
 * Counts down the shared charge of one ability key and hands a command to one of the abilities
 * that feed it. Each tick works out whether the timer is blocked or paused, then spends charge and
 * sends the notices. Readiness depends on the active flag that Tick sets, so a new timer is not
 * ready before its first tick, even with its charge complete. Carrying out a command refills the
 * charge and clears the notice flags, which starts the cycle again.
 */
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"
#include "Veltor.Mods.Common/Accounts/DeveloperOptions.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace Veltor::Common {

namespace {

// A configured key is localized; without one the fallback is used as it stands.
std::string TextOf(const std::optional<std::string>& key, std::string_view fallback) {
    return key.has_value() ? LocalizeText(*key) : std::string(fallback);
}

} // namespace

// The texts are resolved once, here. The remaining charge is computed from the clamped member, so
// chargeTicks_ must stay declared before remaining_. ChargeTicks 750 gives 75000 hundredths.
ChargeTimer::ChargeTimer(std::string key, const ChargedAbilityConfig& config, ChargeTimerManager& manager)
    : manager_(&manager), key_(std::move(key)), firstText_(TextOf(config.FirstTextKey, DefaultFirstText)),
      secondText_(TextOf(config.SecondTextKey, DefaultSecondText)),
      // Rules are checked when they load; a configuration made in code is
      // kept to the range whose hundredths fit.
      chargeTicks_(std::clamp(config.ChargeTicks, 0, ChargedAbilityConfig::MaxChargeTicks)),
      remaining_(config.BeginsReady ? 0 : chargeTicks_ * 100) {}

const ChargedAbilityConfig* ChargeTimer::Info() const noexcept {
    return sources_.empty() ? nullptr : &sources_.front()->Config();
}

// Erasing keeps the order of the rest, so when the first source goes, the next one takes over the
// notices and the configuration that Info returns.
bool ChargeTimer::RemoveSource(const ChargedAbility& source) {
    const auto it = std::find(sources_.begin(), sources_.end(), &source);
    if (it == sources_.end()) return false;
    sources_.erase(it);
    return true;
}

bool ChargeTimer::HasEnabledSourceOn(const SimEntity& entity) const noexcept {
    return std::any_of(sources_.begin(), sources_.end(),
                       [&](const ChargedAbility* s) { return !s->IsDisabled() && &s->Entity() == &entity; });
}

// Relies on the enabled flag from the last Tick, not on the sources as they are now.
// ChargeTimerManager::OnEntityRemoved depends on that delay.
bool ChargeTimer::IsBlocked() const noexcept {
    const ParticipantObject* owner = manager_->Entity().Owner();
    if (owner != nullptr && owner->Outcome() == 2) return true;
    // The developer options lift only this condition; a lost participant, disabled sources and a
    // used-up timer still block.
    if (!available_) {
        const DeveloperOptions* debug = manager_->DebugOptions();
        if (debug == nullptr || !debug->Enabled() || !debug->IgnorePrerequisites()) return true;
    }
    if (!hasEnabledSource_) return true;
    return usedUp_;
}

void ChargeTimer::SetAvailable(bool value) {
    available_ = value;
    if (!value) remaining_ = FullCharge();
}

void ChargeTimer::Tick() {
    // Refreshed before IsBlocked, which reads it. With no sources at all it is false, so the call
    // to front() further down is reached only with at least one source.
    hasEnabledSource_ =
        std::any_of(sources_.begin(), sources_.end(), [](const ChargedAbility* s) { return !s->IsDisabled(); });
    if (!hasEnabledSource_) remaining_ = FullCharge();
    if (IsBlocked()) {
        active_ = false;
        return;
    }
    // One unpaused source is enough to keep charging. With all of them paused the remaining charge
    // is held, not reset.
    active_ = std::any_of(sources_.begin(), sources_.end(), [](const ChargedAbility* s) { return !s->IsPaused(); });
    if (!active_) return;
    ChargedAbility* first = sources_.front();
    const DeveloperOptions* debug = manager_->DebugOptions();
    // Caps the charge without raising it: 6000 drops to 2500, while 1800 stays.
    if (debug != nullptr && debug->Enabled() && debug->FastCharge() && remaining_ > FastChargeRemaining)
        remaining_ = FastChargeRemaining;
    // The clamp stops a last partial step at 0: 40 left becomes 0, not -60. Zero and negative
    // values, which a derived timer may set, are left alone.
    if (remaining_ >= 1) remaining_ = std::clamp(remaining_ - 100, 0, FullCharge());
    // Both notices go out once per charge, charging first. A timer that begins ready sends both on
    // its first active tick.
    if (!chargingNotified_) {
        chargingNotified_ = true;
        first->OnChargeStarted(first->Entity(), key_);
    }
    if (remaining_ >= -99 && remaining_ <= 99 && !readyNotified_) {
        readyNotified_ = true;
        first->OnReady(first->Entity(), key_);
    }
}

// Pausing may have changed since the last Tick, so the sources are searched again even though the
// timer is ready.
ChargedAbility* ChargeTimer::StartAiming() {
    if (!IsReady()) return nullptr;
    const auto unpaused =
        std::find_if(sources_.begin(), sources_.end(), [](const ChargedAbility* s) { return !s->IsPaused(); });
    if (unpaused == sources_.end()) return nullptr;
    // A source was found, so Info is not null. The notice comes from the first source's
    // configuration, which need not be the source returned.
    if (const ParticipantObject* owner = manager_->Entity().Owner())
        ChargedAbility::PlayNotice(manager_->Entity().World(), *owner, Info()->AimingNotice(), true);
    return *unpaused;
}

// Targets other than terrain pass, and so does everything in a world without a map.
bool ChargeTimer::TargetOffMap(const CommandRecord& command) const {
    const CommandTarget& target = command.Target();
    if (target.Kind() != TargetKind::Terrain) return false;
    const GridMap* map = manager_->Entity().World().Map();
    if (map == nullptr) return false;
    // A peer's record may carry a cell and a position that disagree: both
    // must lie on the map.
    if (target.Cell().has_value() && !map->Contains(*target.Cell())) return true;
    return !map->Contains(map->CellOfPosition(target.CenterPosition()));
}

void ChargeTimer::CarryOut(const CommandRecord& command) {
    if (!IsReady() || TargetOffMap(command)) return;
    // A target without a centre counts every source as near.
    const std::optional<Int3Position> centre = ChargedAbility::TargetCentre(command.Target());
    ChargedAbility* chosen = nullptr;
    int64_t nearest = std::numeric_limits<int64_t>::max();
    // Squared distances of 9, 4 and 4 choose the second source. A source without a position counts
    // as distance 0, so it beats those farther away.
    for (ChargedAbility* source : sources_) {
        if (source->IsPaused() || source->IsDisabled()) continue;
        const SimEntity& entity = source->Entity();
        int64_t distance = 0;
        if (centre.has_value() && entity.Position() != nullptr)
            distance = (entity.CenterPosition() - *centre).LengthSquared();
        // Strictly nearer: the first of equally near sources carries out.
        if (chosen == nullptr || distance < nearest) {
            chosen = source;
            nearest = distance;
        }
    }
    if (chosen == nullptr) return;
    chosen->CarryOut(chosen->Entity(), command, *manager_);
    // Cleared so that the next active ticks announce the new charge and its completion.
    chargingNotified_ = false;
    readyNotified_ = false;
    remaining_ = FullCharge();
    const ChargedAbilityConfig* info = Info();
    if (info != nullptr && info->SingleUse) {
        SetAvailable(false);
        // Kept apart from the availability flag, because regained prerequisites set that one back
        // to true while this one stays.
        usedUp_ = true;
    }
}

} // namespace Veltor::Common
