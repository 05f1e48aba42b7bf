#pragma once

// Shows the aiming sequence on a mounted animation of the entity while any
// attack component of the entity aims, and the mounted animation's own
// sequence otherwise, switching in place (the frame is kept, no damage-state
// variant). Disabled, it ignores the attacks and restores the own sequence
// at once; enabled again, it shows what the attacks are doing then.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/MountedAimSequenceConfig.h"

#include <vector>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class AttackComponent;
class MountedAnimation;

class MountedAimSequence : public ConditionalComponentOf<MountedAimSequenceConfig>, public AttackListener {
public:
    // ArgumentError when the entity has no mounted animation on the mount
    // before it.
    MountedAimSequence(EntityInitContext& init, const MountedAimSequenceConfig& config);

    MountedAnimation& Target() const noexcept { return *target_; }
    const std::vector<AttackComponent*>& Attacks() const noexcept { return attacks_; }
    bool AnyAiming() const;

    void UpdateSequence(bool aiming);
    void OnAimingStarted(SimEntity& entity, AttackComponent& attack);
    void OnAimingStopped(SimEntity& entity, AttackComponent& attack);
    void AttackStarted(SimEntity& entity, AttackComponent& attack) override { OnAimingStarted(entity, attack); }
    void AttackStopped(SimEntity& entity, AttackComponent& attack) override { OnAimingStopped(entity, attack); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // The attack components may come after this one: they are gathered here.
    void OnCreated(SimEntity& entity) override;
    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;

private:
    std::vector<AttackComponent*> attacks_;
    MountedAnimation* target_;
};

} // namespace Veltor::Common
