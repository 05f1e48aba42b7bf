/*
 * Hands the whole move to a child action made by the ground mover and has no movement logic of its
 * own. The target and the line come from the stored end position, not from the entity's progress.
 */
#include "Veltor.Mods.Common/Toggles/TargetedComponentAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

namespace Veltor::Common {

TargetedComponentAction::TargetedComponentAction(SimEntity&, Int3Position from, Int3Position to, int32_t setting)
    : from_(from), to_(to), setting_(setting) {}

const TypeInfo& TargetedComponentAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TargetedComponentAction>("TargetedComponentAction")
                                      .Base<EntityAction>()
                                      .Interface<TargetLineSource>();
    return info;
}

void TargetedComponentAction::OnFirstRun(SimEntity& entity) {
    // With no child queued, here or below for want of a ground mover, Tick ends the action without
    // moving the entity.
    if (IsCanceling()) return;
    if (GroundMover* ground = GroundMover::Of(entity)) QueueChild(ground->LocalMove(entity, from_, to_));
}

std::vector<CommandTarget> TargetedComponentAction::Targets() const { return {CommandTarget::Position(to_)}; }

Generator<TargetLineNode> TargetedComponentAction::TargetLineNodes(const SimEntity&) const {
    TargetLineNode line{CommandTarget::Position(to_), ArgbColor(LineColour), nullptr};
    co_yield line;
}

} // namespace Veltor::Common
