#include "Veltor.Game/Simulation/RunEntityAction.h"

#include "Veltor.Game/Simulation/EntityAction.h"
#include "Veltor.Game/Simulation/LongStepTimer.h"

namespace Veltor {

std::shared_ptr<EntityAction> RunEntityAction(SimEntity& entity, std::shared_ptr<EntityAction> action) {
    if (action == nullptr) return nullptr;
    int64_t start = LongStepTimer::Start();
    for (;;) {
        std::shared_ptr<EntityAction> next = action->TickOuter(entity);
        start = LongStepTimer::ReportIfLong(start, "EntityAction", *action);
        if (next == nullptr || next == action) return next;
        action = std::move(next);
    }
}

} // namespace Veltor
