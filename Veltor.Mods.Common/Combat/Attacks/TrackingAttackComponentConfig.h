#pragma once

// The settings of an attack component that keeps its own targets: whether
// it looks for a target of its own while it has no order, whether a target
// it was ordered to attack stays its target once the order ends, how much
// nearer than its range it closes in on a target that can move, and whether
// going back for ammunition ends the attack order.

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponentConfig.h"

#include <memory>

namespace Veltor::Common {

class TrackingAttackComponentConfig : public AttackComponentConfig {
public:
    bool ScanWhenIdle = true;
    bool KeepReleasedTarget = true;
    WorldLength MovingTargetMargin{1024};
    bool ResupplyEndsAttack = true;

    TrackingAttackComponentConfig() = default;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
