/*
 * Puts one optional child, the return to the cell or a wait, ahead of the entity's initial action,
 * which is queued as a follower when this action ticks.
 */
#include "Veltor.Mods.Common/Movement/Actions/EntityCreationAction.h"

#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"

namespace Veltor::Common {

EntityCreationAction::EntityCreationAction(int32_t creationDelay, std::shared_ptr<EntityAction> initialAction,
                                           std::shared_ptr<EntityAction> returnToCell)
    : creationDelay_(creationDelay), initialAction_(std::move(initialAction)), returnToCell_(std::move(returnToCell)) {}

const TypeInfo& EntityCreationAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<EntityCreationAction>("EntityCreationAction").Base<EntityAction>();
    return info;
}

// The return wins when both are given. With no return and a delay of 0 or less, no child is
// queued.
void EntityCreationAction::OnFirstRun(SimEntity&) {
    // The return to the cell waits out the delay itself.
    if (returnToCell_ != nullptr)
        QueueChild(std::move(returnToCell_));
    else if (creationDelay_ > 0)
        QueueChild(std::make_shared<WaitTicksAction>(creationDelay_, false));
}

bool EntityCreationAction::Tick(SimEntity&) {
    // A cancelled creation ends without starting the initial action.
    if (initialAction_ != nullptr && !IsCanceling()) Queue(std::move(initialAction_));
    return true;
}

} // namespace Veltor::Common
