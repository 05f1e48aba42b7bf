#pragma once

// Runs a SquadFlyoverAbilityConfig: each activation is a FlyoverRun.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Mods.Common/Abilities/DirectedAbility.h"
#include "Veltor.Mods.Common/Abilities/SquadFlyoverAbilityConfig.h"

#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {

class SquadFlyoverAbility final : public DirectedAbility {
public:
    SquadFlyoverAbility(SimEntity& entity, const SquadFlyoverAbilityConfig& config);

    const SquadFlyoverAbilityConfig& FlyoverConfig() const noexcept { return *config_; }

    // The shared part, then the squad over the command's target along the
    // heading the command carries (see DirectedAbility::HeadingOf) and the
    // use notice. A target without a centre sends nothing.
    void CarryOut(SimEntity& entity, const CommandRecord& command, ChargeTimerManager& manager) override;
    // Creates the squad beyond the map edge behind the target (out of the
    // world until the end of the frame, when it sets off) and answers it in
    // formation-slot order. Without a heading one is drawn from the world's
    // shared generator.
    std::vector<std::shared_ptr<SimEntity>> SendSquad(SimEntity& entity, Int3Position target,
                                                      std::optional<TurnAngle> heading);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const SquadFlyoverAbilityConfig* config_;
};

} // namespace Veltor::Common
