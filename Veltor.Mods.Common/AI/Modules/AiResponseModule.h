#pragma once

// The answers of a computer participant to threats, an AI module on the
// participant's own entity. It keeps up to five alerts (where its entities
// were hit, or where an enemy's way toward it passes) and up to five sites
// (places answered before, visited again in turn). Every ResponseInterval
// ticks it serves the first alert that has no cover, else the next site
// without cover, else looks for a new threat; a group of idle armed units
// that can reach the place is sent over the area around it with the cell
// command and then, queued, back to where its first unit stood.
//
// None of this is hashed: only the commands it queues reach the peers.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Mods.Common/AI/AiModuleComponent.h"

#include <array>
#include <optional>
#include <vector>

namespace Veltor::Common {

class AiResponseModuleConfig;
class PathFinderService;

class AiResponseModule final : public AiModuleComponent {
public:
    static constexpr int32_t SlotCount = 5;
    // Ticks during which further attacks are not recorded.
    static constexpr int32_t AttackCooldownTicks = 40;

    struct Cover {
        bool Covered = false;
        bool EnemySeen = false;
    };

    AiResponseModule(SimEntity& entity, const AiResponseModuleConfig& config);

    const AiResponseModuleConfig& Config() const noexcept { return *config_; }
    const std::array<std::optional<PackedCell>, SlotCount>& Alerts() const noexcept { return alerts_; }
    const std::array<std::optional<PackedCell>, SlotCount>& Sites() const noexcept { return sites_; }
    int32_t AlertCount() const noexcept { return alertCount_; }
    int32_t SiteCount() const noexcept { return siteCount_; }
    int32_t SiteIndex() const noexcept { return siteIndex_; }
    int32_t AttackCooldown() const noexcept { return attackCooldown_; }

    void BotAttached(BotController&) override {}
    void Tick(BotController& bot) override;
    void OnAttacked(BotController& bot, SimEntity& victim, const DamageEvent& damage) override;

    // None, dead, out of the world or not the participant's.
    bool IsUnusable(const SimEntity* entity) const;
    // Unusable, or busy with an unfinished action.
    bool IsUnavailable(const SimEntity* entity) const;
    bool IsThreat(const SimEntity* entity) const;
    // The entities within radius (world units) of the position, in the
    // query's order, until one covers it.
    Cover HasCover(Int3Position position, int32_t radius) const;
    void AddAlert(PackedCell cell);
    void RemoveFirstAlert();
    void MergeSite(PackedCell cell);
    void RemoveCurrentSite();

    // The path (goal end first) the unit's ground movement would take from
    // one cell to the other; none for a unit without a ground mover.
    std::vector<PackedCell> PathFor(const SimEntity& unit, PackedCell from, PackedCell to) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnEnabled(SimEntity& entity) override;
    int32_t FirstCountdownInterval() const override;

private:
    // The place to answer: its cell, whether it is an alert, and whether an
    // enemy was seen near it. None ends the decision.
    struct Place {
        PackedCell Cell;
        bool Urgent = false;
        bool EnemySeen = false;
    };
    std::optional<Place> ChoosePlace();
    void SearchThreat();
    std::vector<SimEntity*> ArmedUnits() const;

    const AiResponseModuleConfig* config_;
    ParticipantObject* participant_;
    PathFinderService* pathService_ = nullptr;
    std::array<std::optional<PackedCell>, SlotCount> alerts_{};
    std::array<std::optional<PackedCell>, SlotCount> sites_{};
    int32_t alertCount_ = 0;
    int32_t siteCount_ = 0;
    int32_t siteIndex_ = 0;
    int32_t attackCooldown_ = 0;
};

} // namespace Veltor::Common
