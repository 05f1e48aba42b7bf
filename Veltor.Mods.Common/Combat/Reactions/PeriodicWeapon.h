/*
 * Holds the countdown between two firings and ties the ticking to the enabling and pausing that
 * come from its bases.
 */
#pragma once

// See PeriodicWeaponConfig.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Combat/Reactions/PeriodicWeaponConfig.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"

#include <cstdint>

namespace Veltor::Common {

class PeriodicWeapon : public ConditionalComponentOf<PeriodicWeaponConfig, TwoConditionComponent>,
                       public TickingComponent {
public:
    // The countdown is set here too, so it is right before any call of OnEnabled; config is read
    // at once and may not be null.
    explicit PeriodicWeapon(const PeriodicWeaponConfig* config)
        : ConditionalComponentOf(config), countdown_(config->InitialDelay) {}

    void Tick(SimEntity& entity) override;
    // Back to InitialDelay.
    void RestartDelay() noexcept { countdown_ = Config().InitialDelay; }
    int32_t Countdown() const noexcept { return countdown_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // Enabling again restarts the delay.
    void OnEnabled(SimEntity& entity) override;

private:
    // Ticks still to count; a running Tick that finds 0 fires.
    int32_t countdown_;
};

} // namespace Veltor::Common
