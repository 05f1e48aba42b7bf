/*
 * Holds the running state of the periodic gain: the levels to pay into and the ticks left to wait.
 * The bases supply the config and the disabled and paused states that Tick consults.
 */
#pragma once

// See PeriodicExperienceConfig. The gains are not silent: a level reached
// plays its effects.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Combat/Experience/PeriodicExperienceConfig.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"

#include <cstdint>

namespace Veltor::Common {

class ExperienceLevels;

class PeriodicExperience final : public ConditionalComponentOf<PeriodicExperienceConfig, TwoConditionComponent>,
                                 public TickingComponent {
public:
    // The config is read here at once, so it may not be null. InitialDelay sets only the first
    // wait.
    explicit PeriodicExperience(const PeriodicExperienceConfig* config)
        : ConditionalComponentOf(config), countdown_(config->InitialDelay) {}

    ExperienceLevels* OwnLevels() const noexcept { return ownLevels_; }
    // Replaces the levels found at creation, without taking ownership.
    void SetOwnLevels(ExperienceLevels* levels) noexcept { ownLevels_ = levels; }
    int32_t Countdown() const noexcept { return countdown_; }

    // NullReferenceError at a gain without experience levels.
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    ExperienceLevels* ownLevels_ = nullptr;
    // At 0, the next tick that is neither disabled nor paused pays.
    int32_t countdown_;
};

} // namespace Veltor::Common
