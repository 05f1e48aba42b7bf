#include "Veltor.Mods.Common/Orders/WaitAction.h"

namespace Veltor::Common {

bool WaitAction::Tick(SimEntity&) {
    if (IsCanceling()) return true;
    // A negative count ends like 0 instead of waiting for the counter to
    // wrap round.
    const bool over = remaining_ <= 0;
    if (!over) --remaining_;
    return over;
}

const TypeInfo& WaitAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<WaitAction>("WaitAction").Base<EntityAction>();
    return info;
}

} // namespace Veltor::Common
