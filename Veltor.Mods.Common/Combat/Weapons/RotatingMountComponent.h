#pragma once

// The runtime of a RotatingMountConfig. Its rotation is relative to the body
// and only its yaw ever changes here. The turret attack that lists its name
// (at most one) makes it face its target; while that attack is not aiming
// the mount counts idle ticks and, past the configured count, turns back to
// rest. A mount without a linked attack turns only towards an aim set
// through FaceTarget's callers and never rests by itself. Disabled, it stops
// turning; paused, it takes no new target but keeps turning towards the one
// it has. Derived components that tick call Tick first.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountConfig.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"

#include <cstdint>

namespace Veltor {
class EntityInitValues;
class OrientationSource;
class TypeIndexedSet;
} // namespace Veltor

namespace Veltor::Common {

class ModelFrameView;
class TurretedAttackComponent;

class RotatingMountComponent : public ConditionalComponentOf<RotatingMountConfig, TwoConditionComponent>,
                               public RotatingMount,
                               public TickingComponent {
public:
    // Starts at the configuration's rest facing.
    explicit RotatingMountComponent(const RotatingMountConfig* config);
    // Starts at the local facing the creation values give the mount.
    RotatingMountComponent(const RotatingMountConfig* config, const TypeIndexedSet& values);

    const std::string& MountName() const override { return Config().MountName; }
    const std::string& Name() const { return Config().MountName; }

    TurretedAttackComponent* LinkedAttack() const noexcept { return linkedAttack_; }
    const IntRotation& MountRotation() const noexcept { return mountRotation_; }
    void SetMountRotation(const IntRotation& rotation) noexcept { mountRotation_ = rotation; }
    TurnAngle MountYaw() const noexcept { return mountRotation_.Yaw(); }
    Int3Offset AimVector() const noexcept { return aimVector_; }
    int32_t IdleTicks() const noexcept { return idleTicks_; }
    bool ReturningToRest() const noexcept { return returningToRest_; }
    // Non-zero: the world orientation is reduced to this many facings.
    int32_t FacingSteps() const noexcept { return facingSteps_; }
    void SetFacingSteps(int32_t steps) noexcept { facingSteps_ = steps; }
    // Added to the pivot by derived mounts (a stance that raises it).
    Int3Offset ExtraOffset() const noexcept { return extraOffset_; }
    void SetExtraOffset(Int3Offset offset) noexcept { extraOffset_ = offset; }

    Int3Offset CurrentPivotOffset() const noexcept { return Config().PivotOffset + extraOffset_; }
    // The pivot turned by the mount's own rotation, in the body's frame.
    Int3Offset RotatedOffset() const override { return CurrentPivotOffset().Rotate(mountRotation_); }
    IntRotation WorldOrientation() const override;
    // The pivot in the world from the entity's centre; the mount's own
    // facing does not move it.
    Int3Offset WorldOffsetFor(const SimEntity& entity) const override;

    // False, changing nothing, while this mount or its linked attack is
    // disabled or paused, or without a linked attack. An invalid target
    // drops the aim (the mount stays where it is). Otherwise aims at the
    // target, turns one step at once and tells whether it faces the aim.
    bool FaceTarget(SimEntity& entity, const CommandTarget& target) override;
    bool IsOnTarget() const override { return HasReachedWantedYaw(); }
    virtual bool HasReachedWantedYaw() const;
    // The local yaw that faces the aim; the current yaw without one.
    TurnAngle WantedMountYaw() const;

    virtual void TickRealign(SimEntity& entity);
    void Tick(SimEntity& entity) override { TickRealign(entity); }

    // Hand the mount's facing (now, or as it will be) to a new entity.
    void AddFacingValue(SimEntity& entity, EntityInitValues& values) const;
    void AddFacingProviderValue(SimEntity& entity, EntityInitValues& values) const;
    // Stops the linked attack when it is aiming.
    void StopAttackIfAiming(SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // InvalidOperationError when two turret attacks list the mount, or when
    // the entity has no model frame.
    void OnCreated(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;
    void OnSecondConditionMet(SimEntity& entity) override;

private:
    void MoveTowardsDesired();

    TurretedAttackComponent* linkedAttack_ = nullptr;
    const OrientationSource* bodyFacing_ = nullptr;
    const ModelFrameView* body_ = nullptr;
    int32_t facingSteps_ = 0;
    Int3Offset aimVector_{};
    int32_t idleTicks_ = 0;
    bool returningToRest_ = false;
    IntRotation mountRotation_ = IntRotation::Zero;
    Int3Offset extraOffset_{};
};

} // namespace Veltor::Common
