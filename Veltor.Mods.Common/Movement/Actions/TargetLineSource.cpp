/*
 * Asks an action for its target lines through a cast to the interface, so callers need not know
 * which actions have any.
 */
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include "Veltor.Game/Simulation/Entities/EntityAction.h"

namespace Veltor::Common {

Generator<TargetLineNode> TargetLineNodesOf(std::shared_ptr<const EntityAction> action, const SimEntity& entity) {
    const TargetLineSource* source = TypeCast<TargetLineSource>(action.get());
    if (source == nullptr) co_return;
    for (const TargetLineNode& line : source->TargetLineNodes(entity)) co_yield line;
}

} // namespace Veltor::Common
