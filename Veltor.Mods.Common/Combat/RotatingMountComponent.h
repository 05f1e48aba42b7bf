#pragma once

// The runtime of a RotatingMountConfig: its turn (a yaw relative to the
// body) and its local offset, which derived components may move (a cover
// stance shifts its turret). Derived components that tick call Tick first.

#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/EntityListeners.h"
#include "Veltor.Mods.Common/Combat/RotatingMount.h"
#include "Veltor.Mods.Common/Combat/RotatingMountConfig.h"
#include "Veltor.Mods.Common/Components/TwoConditionComponent.h"

namespace Veltor::Common {

class RotatingMountComponent : public ConditionalComponentOf<RotatingMountConfig, TwoConditionComponent>,
                               public RotatingMount,
                               public TickingComponent {
public:
    explicit RotatingMountComponent(const RotatingMountConfig* config)
        : ConditionalComponentOf(config), localOffset_(config->LocalOffset) {}

    const std::string& MountName() const override { return Config().Name; }
    // Turns at once toward the target's centre; false for no target.
    bool FaceTarget(SimEntity& entity, const CommandTarget& target) override;
    bool IsOnTarget() const override { return true; }
    // The body's orientation turned further by the mount's yaw; the body
    // is the one the mount was last told of.
    IntRotation WorldOrientation() const override;
    Int3Offset RotatedOffset() const override;

    TurnAngle LocalYaw() const noexcept { return localYaw_; }
    void SetLocalYaw(TurnAngle yaw) noexcept { localYaw_ = yaw; }
    Int3Offset LocalOffset() const noexcept { return localOffset_; }
    void SetLocalOffset(Int3Offset offset) noexcept { localOffset_ = offset; }

    // Keeps up with the body's orientation.
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    IntRotation body_ = IntRotation::Zero;
    TurnAngle localYaw_{};
    Int3Offset localOffset_;
};

} // namespace Veltor::Common
