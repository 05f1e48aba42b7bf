/*
 * Keeps a mount's turn as a yaw relative to the body, beside a copy of the body's orientation. The
 * copy is refreshed on creation, on each tick and when a target is faced, because WorldOrientation
 * is given no entity to ask. Offsets go through two turns, first the mount's own and then the
 * body's.
 */
#include "Veltor.Mods.Common/Combat/RotatingMountComponent.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/SimEntity.h"

namespace Veltor::Common {

Int3Offset RotatingMount::WorldOffsetFor(const SimEntity& entity) const {
    return RotatedOffset().Rotate(entity.Orientation());
}

std::unique_ptr<Object> RotatingMountConfig::Create(EntityInitContext&) const {
    return std::make_unique<RotatingMountComponent>(this);
}

const TypeInfo& RotatingMountConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RotatingMountConfig>("RotatingMountConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Field("Name", &RotatingMountConfig::Name)
                                      .Field("LocalOffset", &RotatingMountConfig::LocalOffset)
                                      .Creatable();
    return info;
}

void RotatingMountComponent::OnCreated(SimEntity& entity) {
    // Set before the base runs, so that anything asking for the orientation from there on finds
    // the body's and not zero.
    body_ = entity.Orientation();
    ConditionalComponentOf::OnCreated(entity);
}

bool RotatingMountComponent::FaceTarget(SimEntity& entity, const CommandTarget& target) {
    if (target.Kind() == TargetKind::None) return false;
    body_ = entity.Orientation();
    // Measured from the mount's own place rather than the entity's centre; localYaw_ still holds
    // the previous turn here.
    const Int3Position from = entity.CenterPosition() + WorldOffsetFor(entity);
    const TurnAngle desired = (target.CenterPosition() - from).Yaw();
    // Stored relative to the body: a desired yaw of 384 on a body at 256 gives 128.
    localYaw_ = TurnAngle(desired.Angle() - body_.Yaw().Angle());
    return true;
}

// The mount's yaw is applied first and the body's orientation after it, so a tilted body tilts the
// mount too.
IntRotation RotatingMountComponent::WorldOrientation() const { return IntRotation::FromYaw(localYaw_).Rotate(body_); }

Int3Offset RotatingMountComponent::RotatedOffset() const { return localOffset_.Rotate(IntRotation::FromYaw(localYaw_)); }

void RotatingMountComponent::Tick(SimEntity& entity) { body_ = entity.Orientation(); }

const TypeInfo& RotatingMountComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RotatingMountComponent>("RotatingMountComponent")
                                      .Base<TwoConditionComponent>()
                                      .Interface<RotatingMount>()
                                      .Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
