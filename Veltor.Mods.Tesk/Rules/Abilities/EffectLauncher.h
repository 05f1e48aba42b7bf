#pragma once

// Runs an EffectLauncherConfig: carrying it out does the shared part of
// every charged ability at once and, at the end of the tick, the use notice
// and the launcher's effect (EffectLaunchTask).

#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/EffectLauncherConfig.h"

namespace Veltor::Tesk {

class EffectLauncher final : public Common::ChargedAbility {
public:
    EffectLauncher(SimEntity& entity, const EffectLauncherConfig& config);

    const EffectLauncherConfig& LauncherConfig() const noexcept { return *config_; }

    // The effect needs no aim.
    Common::AimingStyle Aiming() const override { return Common::AimingStyle::Immediate; }
    void CarryOut(SimEntity& entity, const CommandRecord& command, Common::ChargeTimerManager& manager) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const EffectLauncherConfig* config_;
};

} // namespace Veltor::Tesk
