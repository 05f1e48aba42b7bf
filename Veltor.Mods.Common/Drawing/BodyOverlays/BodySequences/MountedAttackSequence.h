#pragma once

// Plays the configured sequence once on a mounted animation of the entity
// when the named weapon prepares an attack or fires (as configured), at
// once or Delay ticks later; the mounted animation then returns to its own
// sequence. One countdown: a trigger while it runs starts it again, so at
// most one delayed play is pending. The countdown runs on every enabled tick
// and only a trigger brings it back up to reach 0 again. Notices of other
// weapons, and notices while disabled, are ignored.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/MountedAttackSequenceConfig.h"

#include <cstdint>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class MountedAnimation;

class MountedAttackSequence : public ConditionalComponentOf<MountedAttackSequenceConfig>,
                              public AttackNotice,
                              public TickingComponent {
public:
    // ArgumentError when the entity has no mounted animation on the mount
    // before it. A weapon name that no weapon of the entity has triggers
    // nothing.
    MountedAttackSequence(EntityInitContext& init, const MountedAttackSequenceConfig& config);

    MountedAnimation& Target() const noexcept { return *target_; }
    // Null when no weapon has the name.
    const WeaponMount* Weapon() const noexcept { return weapon_; }
    int32_t Countdown() const noexcept { return countdown_; }

    void OnAttack(SimEntity& entity, const CommandTarget& target, WeaponMount& weapon, const BarrelPose& barrel);
    void OnPrepareAttack(SimEntity& entity, const CommandTarget& target, WeaponMount& weapon, const BarrelPose& barrel);
    void PreparingAttack(SimEntity& source, const CommandTarget& target, WeaponMount& mount,
                         const BarrelPose& barrel) override {
        OnPrepareAttack(source, target, mount, barrel);
    }
    void Attacking(SimEntity& source, const CommandTarget& target, WeaponMount& mount,
                   const BarrelPose& barrel) override {
        OnAttack(source, target, mount, barrel);
    }
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // The weapons may come after this component: the named one is found here.
    void OnCreated(SimEntity& entity) override;

private:
    void Trigger(SimEntity& entity, const WeaponMount& weapon, int32_t notice);
    void PlaySequence(SimEntity& entity);

    MountedAnimation* target_;
    const WeaponMount* weapon_ = nullptr;
    int32_t countdown_ = 0;
};

} // namespace Veltor::Common
