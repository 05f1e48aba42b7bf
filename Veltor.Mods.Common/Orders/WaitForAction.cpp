/*
 * Ends in the first tick that finds the action cancelling, the predicate empty or the predicate
 * true.
 */
#include "Veltor.Mods.Common/Orders/WaitForAction.h"

namespace Veltor::Common {

bool WaitForAction::Tick(SimEntity& entity) {
    // Tested first, so a cancelled wait does not call the predicate again.
    if (IsCanceling()) return true;
    // The empty test guards the call: invoking an empty std::function throws.
    return !predicate_ || predicate_(entity);
}

const TypeInfo& WaitForAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<WaitForAction>("WaitForAction").Base<EntityAction>();
    return info;
}

} // namespace Veltor::Common
