#include "Veltor.Game/Simulation/RunEntityAction.h"

#include "Veltor.Game/Simulation/EntityAction.h"
#include "Veltor.Game/Simulation/LongStepTimer.h"

namespace Veltor {

std::shared_ptr<EntityAction> RunEntityAction(SimEntity& entity, std::shared_ptr<EntityAction> action) {
    if (action == nullptr) return nullptr;
    int64_t start = LongStepTimer::Start();
    for (;;) {
        // The running action stands where it stood: handed back as it came,
        // without touching its reference count.
        const std::shared_ptr<EntityAction>* next = action->Step(entity);
        start = LongStepTimer::ReportIfLong(start, "EntityAction", *action);
        if (next == nullptr) return action;
        if (*next == nullptr) return nullptr;
        std::shared_ptr<EntityAction> follower = *next; // before the finished action is let go
        action = std::move(follower);
    }
}

} // namespace Veltor
