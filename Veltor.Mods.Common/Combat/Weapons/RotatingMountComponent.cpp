/*
 * Turns a named mount on its body step by step, towards a target or back to its rest facing.
 * OnCreated links the attack that lists the mount and finds the body's orientation and model
 * frame, on which the aiming and the world conversions rely. FaceTarget stores an aim vector and
 * takes a step at once; TickRealign takes the steps while the linked attack is not aiming. Both
 * move through MoveTowardsDesired, steered by the aim vector and the return-to-rest flag, where a
 * zero vector means no aim.
 */
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountComponent.h"

#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Combat/Attacks/TurretedAttackComponent.h"
#include "Veltor.Mods.Common/Geometry/ConfigFacingInit.h"
#include "Veltor.Mods.Common/Geometry/ConfigFacingProviderInit.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"

#include <fmt/format.h>

#include <memory>

namespace Veltor::Common {

namespace {

std::string_view KindName(const SimEntity& entity) {
    return entity.Descriptor() != nullptr ? std::string_view(entity.Descriptor()->Name()) : std::string_view("(none)");
}

} // namespace

// Default for mounts that do not override it; it applies the entity's orientation as it is,
// without quantizing.
Int3Offset RotatingMount::WorldOffsetFor(const SimEntity& entity) const {
    return RotatedOffset().Rotate(entity.Orientation());
}

RotatingMountComponent::RotatingMountComponent(const RotatingMountConfig* config)
    : ConditionalComponentOf(config), mountRotation_(IntRotation::FromYaw(config->RestFacing)) {}

// The provider built from the creation values is called once here and not kept, so later changes
// to its source do not reach the mount.
RotatingMountComponent::RotatingMountComponent(const RotatingMountConfig* config, const TypeIndexedSet& values)
    : ConditionalComponentOf(config), mountRotation_(IntRotation::FromYaw(config->LocalFacingProvider(values)())) {}

void RotatingMountComponent::OnCreated(SimEntity& entity) {
    ConditionalComponentOf::OnCreated(entity);
    // Cleared first, so the duplicate test below sees only links made in this pass.
    linkedAttack_ = nullptr;
    for (TurretedAttackComponent& attack : entity.All<TurretedAttackComponent>()) {
        if (!attack.TurretConfig().IsLinkedAttack(Config().MountName)) continue;
        if (linkedAttack_ != nullptr)
            throw InvalidOperationError(fmt::format("Entity type '{}' has more than one turret attack aiming through "
                                                    "mount '{}'.",
                                                    KindName(entity), Config().MountName));
        linkedAttack_ = &attack;
    }
    bodyFacing_ = entity.GetOrDefault<OrientationSource>();
    body_ = entity.GetOrDefault<ModelFrameView>();
    if (body_ == nullptr)
        throw InvalidOperationError(
            fmt::format("Entity type '{}' has mount '{}' but no model frame.", KindName(entity), Config().MountName));
}

void RotatingMountComponent::OnDisabled(SimEntity& entity) {
    ConditionalComponentOf::OnDisabled(entity);
    StopAttackIfAiming(entity);
}

void RotatingMountComponent::OnSecondConditionMet(SimEntity& entity) {
    ConditionalComponentOf::OnSecondConditionMet(entity);
    StopAttackIfAiming(entity);
}

// Does nothing without a linked attack or when it is not attacking, so both condition callbacks
// can call it freely.
void RotatingMountComponent::StopAttackIfAiming(SimEntity& entity) {
    if (linkedAttack_ != nullptr && linkedAttack_->IsAttacking()) linkedAttack_->OnStopCommand(entity);
}

// The mount's rotation is relative to the body, so the body's is applied on top. With facing steps
// set, only the quantized yaw is kept and pitch and roll are dropped.
IntRotation RotatingMountComponent::WorldOrientation() const {
    const IntRotation world =
        bodyFacing_ != nullptr ? mountRotation_.Rotate(bodyFacing_->Orientation()) : mountRotation_;
    if (facingSteps_ == 0 || body_ == nullptr) return world;
    return IntRotation::FromYaw(body_->QuantizeFacing(world.Yaw(), facingSteps_));
}

Int3Offset RotatingMountComponent::WorldOffsetFor(const SimEntity& entity) const {
    if (body_ == nullptr) return RotatingMount::WorldOffsetFor(entity);
    // The body rotation is quantized before it turns the pivot, and the model frame converts the
    // result last.
    return body_->LocalToWorld(CurrentPivotOffset().Rotate(body_->QuantizeRotation(entity.Orientation())));
}

// On a level body the yaws simply subtract: an aim yaw of 300 on a body at 100 gives 200. A tilted
// body needs the whole vector turned into its frame, since pitch and roll also change the yaw.
TurnAngle RotatingMountComponent::WantedMountYaw() const {
    if (aimVector_ == Int3Offset::Zero) return mountRotation_.Yaw();
    if (bodyFacing_ == nullptr) return aimVector_.Yaw();
    const IntRotation body = bodyFacing_->Orientation();
    if (body.Pitch() == TurnAngle::Zero && body.Roll() == TurnAngle::Zero) return aimVector_.Yaw() - body.Yaw();
    return aimVector_.Rotate(body.Negate()).Yaw();
}

bool RotatingMountComponent::HasReachedWantedYaw() const {
    const TurnAngle current = mountRotation_.Yaw();
    return returningToRest_ ? Config().RestFacing == current : WantedMountYaw() == current;
}

bool RotatingMountComponent::FaceTarget(SimEntity& entity, const CommandTarget& target) {
    if (IsDisabled() || IsPaused() || linkedAttack_ == nullptr || linkedAttack_->IsDisabled() ||
        linkedAttack_->IsPaused())
        return false;
    // The return-to-rest flag is left as it is, so a mount already on its way to rest carries on.
    if (target.Kind() == TargetKind::None) {
        aimVector_ = Int3Offset::Zero;
        return false;
    }
    // Aims from the mount's pivot rather than the entity's centre, so an offset mount points at
    // the target from where it sits.
    const Int3Position from = entity.CenterPosition() + WorldOffsetFor(entity);
    aimVector_ = linkedAttack_->GetTargetPosition(from, target) - from;
    // Must be cleared before the move, which would otherwise head for the rest facing instead of
    // the new aim.
    returningToRest_ = false;
    MoveTowardsDesired();
    return HasReachedWantedYaw();
}

void RotatingMountComponent::TickRealign(SimEntity&) {
    if (IsDisabled()) return;
    if (linkedAttack_ == nullptr) {
        idleTicks_ = 0;
    } else if (linkedAttack_->IsAttacking()) {
        idleTicks_ = 0;
        // FaceTarget already turns the mount while the attack is aiming; a step here as well would
        // add to that turn.
        return;
    } else if (idleTicks_ < Config().IdleTicksBeforeRest) {
        ++idleTicks_;
    } else if (Config().IdleTicksBeforeRest >= 0) {
        returningToRest_ = true;
        aimVector_ = Int3Offset::Zero;
    }
    MoveTowardsDesired();
}

void RotatingMountComponent::MoveTowardsDesired() {
    const TurnAngle wanted = returningToRest_ ? Config().RestFacing : WantedMountYaw();
    const TurnAngle current = mountRotation_.Yaw();
    if (wanted == current) return;
    const int32_t rate = Config().TurnRate.Angle();
    const int32_t left = (current - wanted).Angle();
    const int32_t right = (wanted - current).Angle();
    // A gap below the turn rate in either direction is closed exactly, which prevents swinging
    // back and forth past the goal. At rate 20, going from 100 to 130 gives 120 and then 130.
    // Otherwise the shorter way is taken, and a tie turns by subtraction.
    TurnAngle next = wanted;
    if (left >= rate && right >= rate) next = right < left ? current + Config().TurnRate : current - Config().TurnRate;
    mountRotation_ = mountRotation_.WithYaw(next);
    // Arrival clears the goal. With a zero aim the wanted yaw equals the current one, so
    // HasReachedWantedYaw holds right after this step.
    if (next == wanted) {
        returningToRest_ = false;
        aimVector_ = Int3Offset::Zero;
    }
}

void RotatingMountComponent::AddFacingValue(SimEntity&, EntityInitValues& values) const {
    values.Add(std::make_shared<ConfigFacingInit>(Config(), MountYaw()));
}

// Unlike AddFacingValue, which stores the yaw of this moment, the provider reads it when called.
// It captures this component, which must still exist then.
void RotatingMountComponent::AddFacingProviderValue(SimEntity&, EntityInitValues& values) const {
    values.Add(std::make_shared<ConfigFacingProviderInit>(Config(), [this] { return MountYaw(); }));
}

const TypeInfo& RotatingMountComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RotatingMountComponent>("RotatingMountComponent")
                                      .Base<TwoConditionComponent>()
                                      .Interface<RotatingMount>()
                                      .Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
