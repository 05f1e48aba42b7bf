#pragma once

// Plays its sequence once on the named body when the entity's first weapon
// mount of the configured group prepares to fire or fires, at once or after
// the delay; a trigger during the wait starts the wait again. Other mounts,
// also later ones of the same group, are ignored.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyAttackSequenceConfig.h"

#include <cstdint>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class BodyAnimation;

class BodyAttackSequence : public ConditionalComponentOf<BodyAttackSequenceConfig>,
                           public AttackNotice,
                           public TickingComponent {
public:
    // ArgumentError when the entity has no body of that name before it.
    BodyAttackSequence(EntityInitContext& init, const BodyAttackSequenceConfig& config);

    BodyAnimation& Body() const noexcept { return *body_; }
    // Null while the entity has no mount of that group.
    const WeaponMount* Weapon() const noexcept { return weapon_; }
    int32_t Countdown() const noexcept { return countdown_; }

    void Play(SimEntity& entity);
    void Trigger(SimEntity& entity);
    void PreparingAttack(SimEntity& source, const CommandTarget& target, WeaponMount& mount,
                         const BarrelPose& barrel) override;
    void Attacking(SimEntity& source, const CommandTarget& target, WeaponMount& mount,
                   const BarrelPose& barrel) override;
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // The mounts exist once the entity is created.
    void OnCreated(SimEntity& entity) override;

private:
    BodyAnimation* body_;
    WeaponMount* weapon_ = nullptr;
    int32_t countdown_ = 0;
};

} // namespace Veltor::Common
