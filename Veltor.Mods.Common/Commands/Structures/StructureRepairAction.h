#pragma once

// Takes an entity into a damaged structure and hands it the repair: once
// inside, the structure's link or segment component takes the repairer
// with the order's entry mode and notices. A structure that can no longer
// be repaired when it comes in view ends the action.

#include "Veltor.Mods.Common/Commands/Structures/StructureRepairOrder.h"
#include "Veltor.Mods.Common/Movement/Actions/ApproachTargetAction.h"

namespace Veltor::Common {

class StructureRepairAction final : public ApproachTargetAction {
public:
    // NullReferenceError when the entity has no mover.
    StructureRepairAction(SimEntity& entity, CommandTarget target, ArgbColor lineColour, StructureRepairOrder order);

    const StructureRepairOrder& Order() const noexcept { return order_; }
    bool Handed() const noexcept { return handed_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool CanStart(SimEntity& entity, SimEntity& target) override;
    void OnInside(SimEntity& entity, SimEntity& target) override;

private:
    StructureRepairOrder order_;
    bool handed_ = false;
};

} // namespace Veltor::Common
