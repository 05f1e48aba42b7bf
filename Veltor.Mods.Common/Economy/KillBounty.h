#pragma once

// Pays the killer's owner BountyPercent of the entity's value when it dies,
// and shows what its death is worth: its own bounty plus those of every
// entity it carries (each of which pays its own when it dies).
//
// The product of value and percentage is taken in 32 bits and wraps, as
// the rules' arithmetic does; the division truncates toward zero.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Economy/KillBountyConfig.h"
#include "Veltor.Mods.Common/Interfaces/PassengerInterfaces.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor::Common {

class KillBounty final : public ConditionalComponentOf<KillBountyConfig>,
                         public DeathListener,
                         public PassengerListener {
public:
    struct CarriedEntry {
        std::shared_ptr<SimEntity> Entity;
        std::vector<KillBounty*> Bounties;
    };

    explicit KillBounty(const KillBountyConfig* config) : ConditionalComponentOf(config) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    int32_t OwnValue(const SimEntity& entity) const;
    // The own value and, recursively, that of every enabled bounty of the
    // carried entities, in the order they came in.
    int32_t TotalValue(const SimEntity& entity) const;
    // In the order the entities came in.
    const std::vector<CarriedEntry>& Carried() const noexcept { return carried_; }

    // What the entity's hold tells as passengers come and go.
    void OnCarriedEntered(SimEntity& passenger);
    void OnCarriedLeft(SimEntity& passenger);
    void OnPassengerEntered(SimEntity&, SimEntity& passenger) override { OnCarriedEntered(passenger); }
    void OnPassengerExited(SimEntity&, SimEntity& passenger) override { OnCarriedLeft(passenger); }
    void OnKilled(SimEntity& entity, const DamageEvent& event) override;

private:
    std::vector<CarriedEntry> carried_;
};

} // namespace Veltor::Common
