/*
 * Carries a repair order into a structure and delivers it at most once. The base action does the
 * approach and calls back here: CanStart repeats the test made when the command was accepted, and
 * OnInside passes the order to the structure.
 */
#include "Veltor.Mods.Common/Commands/Structures/StructureRepairAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Commands/Structures/StructureLinkComponent.h"
#include "Veltor.Mods.Common/Commands/Structures/StructureRepairCommandComponent.h"
#include "Veltor.Mods.Common/Commands/Structures/StructureSegmentComponent.h"

namespace Veltor::Common {

StructureRepairAction::StructureRepairAction(SimEntity& entity, CommandTarget target, ArgbColor lineColour,
                                             StructureRepairOrder order)
    : ApproachTargetAction(entity, std::move(target), 0, lineColour), order_(std::move(order)) {
    SetEntersTarget(true);
}

const TypeInfo& StructureRepairAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<StructureRepairAction>("StructureRepairAction").Base<ApproachTargetAction>();
    return info;
}

// Tested again because the structure may have been repaired, or taken by another repairer, since
// the command was accepted.
bool StructureRepairAction::CanStart(SimEntity&, SimEntity& target) {
    return StructureRepairCommandComponent::CanRepairNow(target);
}

void StructureRepairAction::OnInside(SimEntity& entity, SimEntity& target) {
    if (handed_) return;
    // Set before Repair is called, so a repeated or nested call cannot hand the order over twice.
    // It is set even if the target has neither component.
    handed_ = true;
    if (auto* link = target.GetOrDefault<StructureLinkComponent>())
        link->Repair(target, entity, order_);
    else if (auto* segment = target.GetOrDefault<StructureSegmentComponent>())
        segment->Repair(target, entity, order_);
}

} // namespace Veltor::Common
