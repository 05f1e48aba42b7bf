#pragma once

// Runs a TargetMarkerLauncherConfig. Carrying it out at a target on the map
// does the shared part of every charged ability at once and queues the
// launch for the end of the tick (TargetMarkerTask). A peer's target off
// the map, or without a centre, is logged and does nothing.

#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/TargetMarkerLauncherConfig.h"

#include <string_view>

namespace Veltor::Tesk {

class TargetMarkerLauncher final : public Common::ChargedAbility {
public:
    static constexpr std::string_view LogChannel = "commands";

    TargetMarkerLauncher(SimEntity& entity, const TargetMarkerLauncherConfig& config);

    const TargetMarkerLauncherConfig& LauncherConfig() const noexcept { return *config_; }

    void CarryOut(SimEntity& entity, const CommandRecord& command, Common::ChargeTimerManager& manager) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const TargetMarkerLauncherConfig* config_;
};

} // namespace Veltor::Tesk
