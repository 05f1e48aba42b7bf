#pragma once

// See DeathDetonationConfig. Draws come from the world's shared generator:
// one for BlastPercent on every kill, then, for an entity with load sources,
// one for FullLoadPercent; an entity without load sources draws no second
// time. The kill below KillBelowPercent lands at the end of the frame, when
// the entity still lives in the world.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Yarv2/Lifecycle/DeathDetonationConfig.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {
class BlastLoadSource;
class FootprintComponentConfig;
class Health;
} // namespace Veltor::Common

namespace Veltor::Yarv2 {

class DeathDetonation final : public ConditionalComponentOf<DeathDetonationConfig>,
                              public Common::DeathListener,
                              public Common::DamageListener {
public:
    // The yaw every detonation faces.
    static constexpr int32_t DetonationFacing = 0;

    explicit DeathDetonation(const DeathDetonationConfig* config) : ConditionalComponentOf(config) {}

    // Null when the chosen weapon is unset.
    const WeaponDefinition* ChooseWeapon(SimEntity& entity) const;
    // Who the blast is fired for: a live linked entity, else the live
    // creator, else the entity itself.
    SimEntity& ChooseSource(SimEntity& entity, SimEntity*& firer) const;
    // Where the impacts land: every footprint cell's centre, or the centre.
    std::vector<Int3Position> ImpactPoints(const SimEntity& entity) const;

    void OnKilled(SimEntity& entity, const Common::DamageEvent& event) override;
    void OnDamaged(SimEntity& entity, const Common::DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    bool AcceptsKinds(const DamageRecord& damage) const noexcept;
    void Detonate(SimEntity& entity, const WeaponDefinition& weapon) const;

    Common::Health* health_ = nullptr;
    const Common::FootprintComponentConfig* footprint_ = nullptr;
    std::vector<const Common::BlastLoadSource*> loadSources_;
};

} // namespace Veltor::Yarv2
