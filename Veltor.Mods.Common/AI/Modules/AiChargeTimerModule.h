#pragma once

// The charged abilities of a computer participant, an AI module on the
// participant's own entity. Each tick every timer of the entity's charge-
// timer manager counts its wait down; a ready timer that waits no more and
// has a decision for its command is aimed: a coarse scan over the map's
// squares picks a square rated at least average (shuffled), a fine scan
// around its corner picks the best cell, and the ability's command goes to
// that cell. A failed search waits a scan delay, a command 10 ticks. The
// waits are saved by timer key.
//
// None of this is hashed: only the commands it queues reach the peers.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/AI/AiModuleComponent.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class TextEntry;
class TextNode;
}

namespace Veltor::Common {

class AiChargeTimerModuleConfig;
class AreaDecision;
class ChargeTimer;
class ChargeTimerManager;

class AiChargeTimerModule final : public AiModuleComponent, public SavedDataComponent {
public:
    static constexpr std::string_view WaitsKey = "ChargeTimerWaits";
    // Ticks a timer waits after its command was queued.
    static constexpr int32_t CommandWait = 10;

    AiChargeTimerModule(SimEntity& entity, const AiChargeTimerModuleConfig& config);

    const AiChargeTimerModuleConfig& Config() const noexcept { return *config_; }
    // Keyed by timer identity, in the order the timers were first seen.
    const OrderedMap<const ChargeTimer*, int32_t>& Waits() const noexcept { return waits_; }
    const OrderedMap<std::string, const AreaDecision*>& DecisionsByKey() const noexcept { return decisionsByKey_; }
    ChargeTimerManager* TimerManager() const noexcept { return timerManager_; }

    void BotAttached(BotController&) override {}
    void Tick(BotController& bot) override;
    void OnAttacked(BotController&, SimEntity&, const DamageEvent&) override {}

    // The decision for the timer's first source's command, or null.
    const AreaDecision* DecisionFor(const ChargeTimer& timer) const;
    // The corner cell of a square rated at least the average of the squares
    // that reach MinimumRating.
    std::optional<PackedCell> FindArea(const ChargeTimer& timer);
    // The first cell of the highest rating (above 0 and at least
    // MinimumRating) from corner - margin to corner + margin + CoarseRadius
    // in FineRadius steps.
    std::optional<PackedCell> FindCell(const ChargeTimer& timer, PackedCell corner, int32_t margin);

    std::optional<std::vector<TextEntry>> SaveState() const;
    // Nothing in a replay; waits of timers the manager does not hold are
    // skipped. Every wait is parsed before any is taken (the data tree's
    // parse error names the timer's key).
    void LoadState(const TextNode& node);
    std::optional<std::vector<TextEntry>> SavedData(SimEntity&) override;
    void RestoreSavedData(SimEntity&, const TextNode& data) override { LoadState(data); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;
    int32_t FirstCountdownInterval() const override { return 0; }

private:
    void WaitForNextScan(const ChargeTimer& timer, const AreaDecision& decision, int32_t wait);

    const AiChargeTimerModuleConfig* config_;
    ParticipantObject* player_;
    OrderedMap<const ChargeTimer*, int32_t> waits_;
    OrderedMap<std::string, const AreaDecision*> decisionsByKey_;
    std::vector<const ChargeTimer*> staleTimers_;
    ChargeTimerManager* timerManager_ = nullptr;
};

} // namespace Veltor::Common
