#pragma once

// Runs a ProducerDispatchAbilityConfig. The producers are asked in a fixed
// order: marked (preferred) producers first, then by ascending entity ID;
// disabled producers, those of other participants and those not making
// the production type are never asked.

#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"
#include "Veltor.Mods.Common/Abilities/ProducerDispatchAbilityConfig.h"

#include <string>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class ProducerDispatchAbility final : public ChargedAbility {
public:
    // The faction of the produced entities is the entity's faction value,
    // or else its owner's faction.
    ProducerDispatchAbility(EntityInitContext& context, const ProducerDispatchAbilityConfig& config);

    const ProducerDispatchAbilityConfig& DispatchConfig() const noexcept { return *config_; }
    const std::string& FactionName() const noexcept { return factionName_; }

    // No aim: the ability's command, with the timer's entity as subject and
    // no target, is issued at once.
    AimingStyle Aiming() const override { return AimingStyle::Immediate; }
    // The shared part and the use notice, then the producers are asked in
    // turn until one produced something; then the notice to the owner.
    // KeyNotFoundError for a name the rules lack (the entities produced
    // before it stay).
    void CarryOut(SimEntity& entity, const CommandRecord& command, ChargeTimerManager& manager) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ProducerDispatchAbilityConfig* config_;
    std::string factionName_;
};

} // namespace Veltor::Common
