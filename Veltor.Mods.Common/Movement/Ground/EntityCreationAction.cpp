/*
 * Runs a new entity's start-up as a chain of child actions and then hands over to its initial
 * action. OnFirstRun queues the placement or a plain wait first and the moves through the given
 * cells after it, so the entity is in place before it walks. Tick queues the initial action behind
 * this one and finishes.
 */
#include "Veltor.Mods.Common/Movement/Ground/EntityCreationAction.h"

#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/Ground/StartupCellMoves.h"

namespace Veltor::Common {

EntityCreationAction::EntityCreationAction(int32_t creationDelay, std::shared_ptr<EntityAction> initialAction,
                                           std::shared_ptr<EntityAction> placement,
                                           std::optional<std::vector<PackedCell>> cells)
    : creationDelay_(creationDelay), initialAction_(std::move(initialAction)), placement_(std::move(placement)),
      cells_(std::move(cells)) {}

const TypeInfo& EntityCreationAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EntityCreationAction>("EntityCreationAction")
                                      .Base<EntityAction>()
                                      .Interface<TargetLineSource>();
    return info;
}

void EntityCreationAction::OnFirstRun(SimEntity& entity) {
    // The placement waits out the delay itself.
    if (placement_ != nullptr)
        QueueChild(placement_);
    else if (creationDelay_ >= 1)
        QueueChild(std::make_shared<WaitTicksAction>(creationDelay_, false));
    GroundMover& mover = GroundMover::Require(entity);
    // The callback holds the mover by reference, so the mover must live as long as the callback
    // can be called.
    QueueStartupCellMoves(*this, entity, cells_, [&mover](SimEntity&, PackedCell cell) {
        return mover.MoveTo(cell, 1, nullptr, true, StartupLineColour);
    });
}

bool EntityCreationAction::Tick(SimEntity&) {
    // A cancelled start-up drops the initial action. Moving the pointer out leaves it null, so it
    // cannot be queued twice.
    if (initialAction_ != nullptr && !IsCanceling()) Queue(std::move(initialAction_));
    return true;
}

std::vector<CommandTarget> EntityCreationAction::Targets() const {
    if (std::shared_ptr<EntityAction> child = ChildAction()) return child->Targets();
    return {};
}

Generator<TargetLineNode> EntityCreationAction::TargetLineNodes(const SimEntity& entity) const {
    for (std::shared_ptr<EntityAction> child = ChildHead(); child != nullptr; child = child->Next()) {
        if (child->State() == EntityActionState::Done || child->IsCanceling()) continue;
        for (const TargetLineNode& line : TargetLineNodesOf(child, entity)) co_yield line;
    }
}

} // namespace Veltor::Common
