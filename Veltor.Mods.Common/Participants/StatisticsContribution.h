#pragma once

// See StatisticsContributionConfig. The value is the cost of the entity's
// PriceConfig (0 without one). Nothing is recorded for the death of an
// entity whose owner's game is decided. A kill counts for the killer's
// owner unless the entity killed itself, nothing killed it, the killer's
// owner keeps no statistics, or the victim's owner is a non-combatant (then
// only the victim's losses count). Structures (StructureConfig) and mobile
// units (a MoverConfig) are counted by kind; other entities only by value.
//
// An owner change moves the force, the holdings and the type count to the
// new owner's statistics, never kills or losses.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Participants/StatisticsContributionConfig.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class ParticipantStatistics;

class StatisticsContribution final : public Object,
                                     public AddedToWorldListener,
                                     public RemovedFromWorldListener,
                                     public OwnerChangedListener,
                                     public DeathListener {
public:
    StatisticsContribution(const StatisticsContributionConfig* config, const SimEntity& entity);

    const StatisticsContributionConfig& Config() const noexcept { return *config_; }
    const std::string& Key() const noexcept { return key_; }
    int32_t Value() const noexcept { return value_; }
    ParticipantStatistics* Statistics() const noexcept { return statistics_; }
    bool ForceAdded() const noexcept { return forceAdded_; }
    bool HoldingAdded() const noexcept { return holdingAdded_; }

    void OnEnterWorld(SimEntity& entity);
    void OnLeaveWorld(SimEntity& entity);
    void HandleOwnerChange(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner);
    // attacker may be null.
    void OnDestroyed(SimEntity& entity, SimEntity* attacker);

    void AddedToWorld(SimEntity& entity) override { OnEnterWorld(entity); }
    void RemovedFromWorld(SimEntity& entity) override { OnLeaveWorld(entity); }
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override {
        HandleOwnerChange(entity, oldOwner, newOwner);
    }
    void OnKilled(SimEntity& entity, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const StatisticsContributionConfig* config_;
    std::string key_;
    ParticipantStatistics* statistics_;
    int32_t value_;
    bool forceAdded_ = false;
    bool holdingAdded_ = false;
};

} // namespace Veltor::Common
