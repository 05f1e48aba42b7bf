#pragma once

// Runs a CargoDropAbilityConfig: each activation is a CargoDropRun.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Mods.Common/Abilities/CargoDropAbilityConfig.h"
#include "Veltor.Mods.Common/Abilities/DirectedAbility.h"

#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {

class CargoDropRun;

class CargoDropAbility final : public DirectedAbility {
public:
    struct Flight {
        // In formation-slot order.
        std::vector<std::shared_ptr<SimEntity>> Carriers;
        std::vector<std::shared_ptr<SimEntity>> Cargo;
    };

    CargoDropAbility(SimEntity& entity, const CargoDropAbilityConfig& config);

    const CargoDropAbilityConfig& DropConfig() const noexcept { return *config_; }

    // The shared part, then the carriers over the command's target along
    // the heading the command carries (see DirectedAbility::HeadingOf) and
    // the use notice. A target without a centre sends nothing.
    void CarryOut(SimEntity& entity, const CommandRecord& command, ChargeTimerManager& manager) override;
    // Creates the carriers beyond the map edge behind the target and the
    // cargo, all out of the world. At the end of the frame the carriers set
    // off, each with its drop cell and an equal share of the cargo (the
    // last ones less), in order; cargo no carrier took is destroyed.
    // Without a heading one is drawn from the world's shared generator.
    Flight SendCarriers(SimEntity& entity, Int3Position target, std::optional<TurnAngle> heading);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const CargoDropAbilityConfig* config_;
};

} // namespace Veltor::Common
