#pragma once

// See DeathBlastConfig. Rolls come from the world's shared generator: one
// for BlastPercent, then (with load sources) one for FullLoadPercent.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Combat/Reactions/DeathBlastConfig.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"

#include <vector>

namespace Veltor::Common {

class BlastLoadSource;
class FootprintComponentConfig;
class Health;

class DeathBlast : public ConditionalComponentOf<DeathBlastConfig>, public DeathListener, public DamageListener {
public:
    explicit DeathBlast(const DeathBlastConfig* config) : ConditionalComponentOf(config) {}

    // Without load sources the full weapon; otherwise the empty one when the
    // roll exceeds FullLoadPercent or every source is empty. Null when the
    // chosen weapon is unset.
    const WeaponDefinition* ChooseWeapon(SimEntity& entity) const;

    void OnKilled(SimEntity& entity, const DamageEvent& event) override;
    void OnDamaged(SimEntity& entity, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    bool AcceptsKinds(const DamageRecord& damage) const noexcept;
    void Blast(SimEntity& entity, const WeaponDefinition& weapon, SimEntity& source) const;

    Health* health_ = nullptr;
    const FootprintComponentConfig* footprint_ = nullptr;
    std::vector<const BlastLoadSource*> loadSources_;
};

} // namespace Veltor::Common
