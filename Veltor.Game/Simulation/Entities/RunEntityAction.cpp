#include "Veltor.Game/Simulation/Entities/RunEntityAction.h"

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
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

void RunEntityActionAt(SimEntity& entity, std::shared_ptr<EntityAction>& link) {
    EntityAction* const head = link.get();
    if (head == nullptr) return;
    if (head->State() == EntityActionState::Done) {
        link = RunEntityAction(entity, EntityAction::FirstUnfinished(link));
        return;
    }
    const int64_t start = LongStepTimer::Start();
    const std::shared_ptr<EntityAction>* next = head->Step(entity);
    LongStepTimer::ReportIfLong(start, "EntityAction", *head);
    if (next == nullptr) return;                    // still running, still first
    std::shared_ptr<EntityAction> follower = *next; // before `link` lets the finished action go
    link = RunEntityAction(entity, std::move(follower));
}

} // namespace Veltor
