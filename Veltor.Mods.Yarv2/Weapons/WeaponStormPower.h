#pragma once

// See WeaponStormPowerConfig. The storm starts at the end of the frame it
// is launched in; a new launch while it rages restarts its ticks but never
// its two countdowns, which keep their values between storms. Every strike
// and scatter offset is part of the match (the shared generator); which
// report sound plays is not (the local one).

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"
#include "Veltor.Mods.Yarv2/Weapons/WeaponStormPowerConfig.h"

#include <cstdint>

namespace Veltor::Yarv2 {

class WeaponStormPower final : public Common::ChargedAbility, public TickingComponent, public SyncedComponent {
public:
    WeaponStormPower(SimEntity& entity, const WeaponStormPowerConfig& config);

    const WeaponStormPowerConfig& StormConfig() const noexcept { return *config_; }
    // The shared part, then the storm at the target's centre from the end
    // of the frame. A target without a centre starts nothing.
    void CarryOut(SimEntity& entity, const CommandRecord& command, Common::ChargeTimerManager& manager) override;
    // The use notice, the storm's ticks, and the flashes of FlashName.
    void Start(SimulationWorld& world);
    void Tick(SimEntity& entity) override;
    // X and then Y drawn from the shared generator in their ranges.
    Int3Offset ScatterOffset(SimulationWorld& world) const;

    bool Active() const noexcept { return active_; }
    int32_t RemainingTicks() const noexcept { return remaining_; }
    int32_t StrikeCountdown() const noexcept { return strikeCountdown_; }
    int32_t ScatterCountdown() const noexcept { return scatterCountdown_; }
    Int3Position Centre() const noexcept { return centre_; }
    void SetCentre(Int3Position centre) noexcept { centre_ = centre; }
    int32_t CentreX() const noexcept { return centre_.X; }
    int32_t CentreY() const noexcept { return centre_.Y; }
    int32_t CentreZ() const noexcept { return centre_.Z; }
    int32_t ActiveValue() const noexcept { return active_ ? 1 : 0; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void Strike(SimEntity& entity, Int3Position at) const;

    const WeaponStormPowerConfig* config_;
    int32_t strikeCountdown_;
    int32_t scatterCountdown_;
    int32_t remaining_ = 0;
    bool active_ = false;
    Int3Position centre_{};
};

} // namespace Veltor::Yarv2
