/*
 * Keeps the countdown that decides whether an entity may relocate itself. CountGatedAction asks
 * IsReady before such a move and calls Restart after it, while Tick lowers the count in between.
 */
#pragma once

// See CooldownComponentConfig. The remaining ticks start at 0 (ready); a
// relocation of the entity sets them back to the configured length.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/CooldownComponentConfig.h"

#include <cstdint>

namespace Veltor::Tesk {

class CooldownComponent final : public ConditionalComponentOf<CooldownComponentConfig, Common::TwoConditionComponent>,
                                public TickingComponent,
                                public SyncedComponent {
public:
    explicit CooldownComponent(const CooldownComponentConfig* config) : ConditionalComponentOf(config) {}

    int32_t RemainingTicks() const noexcept { return remainingTicks_; }
    // Takes the value unchecked: anything below 1 reads as ready, and a value above the configured
    // length simply takes longer to run out.
    void SetRemainingTicks(int32_t value) noexcept { remainingTicks_ = value; }
    int32_t CooldownLength() const noexcept { return Config().Cooldown; }
    // A count of 0 is not enough: a disabled or paused cooldown is not ready, so it holds the
    // entity back instead of lifting the wait.
    bool IsReady() const noexcept { return !IsDisabled() && !IsPaused() && remainingTicks_ < 1; }
    // Starts the full cooldown again.
    void Restart() noexcept { remainingTicks_ = Config().Cooldown; }

    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t remainingTicks_ = 0;
};

} // namespace Veltor::Tesk
