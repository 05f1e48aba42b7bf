#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include "Veltor.Game/Simulation/Entities/RunEntityAction.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Sync/SyncDigest.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

const TypeInfo& EntityAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EntityAction>("EntityAction");
    return info;
}

int32_t EntityAction::Kind() const {
    if (kind_ == 0) {
        const int32_t h = SyncDigest().AddText(Type().Name()).Value();
        kind_ = h == 0 ? 1 : h;
    }
    return kind_;
}

EntityAction::~EntityAction() {
    // Unlink long follower chains one by one instead of recursively.
    std::shared_ptr<EntityAction> next = std::move(next_);
    while (next != nullptr && next.use_count() == 1) next = std::move(next->next_);
}

namespace {

// Constant-initialised, unlike a function's static: reading it needs no
// guard check (FirstUnfinished runs several times per entity and tick).
const std::shared_ptr<EntityAction> NoEntityAction;

// Out of line, so that a step, which every entity with an action takes
// every tick, is not made to set up the frame of an error's message.
[[noreturn, gnu::cold]] void RaiseStepOutOfTurn(const EntityAction& action, const SimEntity& entity, const char* when) {
    throw InvalidOperationError(
        fmt::format("The action '{}' of the entity {} was ticked {}.", action.Type().Name(), entity.ToString(), when));
}

} // namespace

const std::shared_ptr<EntityAction>&
EntityAction::FirstUnfinished(const std::shared_ptr<EntityAction>& action) noexcept {
    const std::shared_ptr<EntityAction>* a = &action;
    while (*a != nullptr && (*a)->state_ == EntityActionState::Done) a = &(*a)->next_;
    return *a == nullptr ? NoEntityAction : *a;
}

void EntityAction::OnEntityDestroyed(SimEntity&) {}
void EntityAction::OnLastRun(SimEntity&) {}
void EntityAction::OnFirstRun(SimEntity&) {}
bool EntityAction::Tick(SimEntity&) { return true; }

std::shared_ptr<EntityAction> EntityAction::TickOuter(SimEntity& entity) {
    const std::shared_ptr<EntityAction>* next = Step(entity);
    return next == nullptr ? shared_from_this() : *next;
}

const std::shared_ptr<EntityAction>* EntityAction::Step(SimEntity& entity) {
    switch (state_) {
    case EntityActionState::Queued:
        OnFirstRun(entity);
        firstRunCompleted_ = true;
        state_ = EntityActionState::Active; // whatever the hook left
        break;
    case EntityActionState::Done: RaiseStepOutOfTurn(*this, entity, "after it finished");
    default:
        if (!firstRunCompleted_) [[unlikely]]
            RaiseStepOutOfTurn(*this, entity, "before its first run");
        break;
    }

    bool finished;
    if (!childHasPriority_) {
        finished = Tick(entity);
    } else {
        if (!TickChild(entity))
            finished = false;
        else
            finished = ownTickFinished_ || Tick(entity);
        if (finished) ownTickFinished_ = true;
    }
    lastTickFinished_ = finished;

    // A child queued during this tick gets its first run in this tick.
    const std::shared_ptr<EntityAction>& fresh = FirstUnfinished(childHead_);
    if (fresh != nullptr && fresh->state_ == EntityActionState::Queued) {
        bool noChildLeft = TickChild(entity);
        if (childHasPriority_) finished = lastTickFinished_ = noChildLeft && ownTickFinished_;
    }

    if (!finished) return nullptr;
    state_ = EntityActionState::Done;
    OnLastRun(entity);
    return &FirstUnfinished(next_); // read after the hook: followers it queued are found
}

bool EntityAction::TickChild(SimEntity& entity) {
    // This action is kept alive by whoever steps it, and only this action
    // ever replaces its child link once a child stands there (QueueChild
    // appends to a present head): the running child needs no counted copy.
    RunEntityActionAt(entity, childHead_);
    return FirstUnfinished(childHead_) == nullptr;
}

void EntityAction::Queue(std::shared_ptr<EntityAction> action) {
    EntityAction* last = this;
    while (last->next_ != nullptr) last = last->next_.get();
    last->next_ = std::move(action);
}

void EntityAction::QueueChild(std::shared_ptr<EntityAction> action) {
    if (childHead_ == nullptr)
        childHead_ = std::move(action);
    else
        childHead_->Queue(std::move(action));
}

void EntityAction::Cancel(SimEntity& entity, bool keepQueue) {
    if (!keepQueue) next_.reset();
    if (!isInterruptible_) return;
    if (std::shared_ptr<EntityAction> child = FirstUnfinished(childHead_)) child->Cancel(entity, false);
    if (state_ == EntityActionState::Queued)
        state_ = EntityActionState::Done;
    else if (state_ != EntityActionState::Done)
        state_ = EntityActionState::Canceling;
}

void EntityAction::NotifyEntityDestroyed(SimEntity& entity) {
    if (std::shared_ptr<EntityAction> child = FirstUnfinished(childHead_)) child->NotifyEntityDestroyed(entity);
    OnEntityDestroyed(entity);
}

EntityActionWalk::EntityActionWalk(std::shared_ptr<EntityAction> start, bool includeChildren) {
    if (start != nullptr) stack_.push_back({std::move(start), includeChildren, 0});
}

EntityAction* EntityActionWalk::Next() {
    while (!stack_.empty()) {
        Frame& top = stack_.back();
        switch (top.Step) {
        case 0: {
            top.Step = 1;
            if (!top.IncludeChildren) break;
            std::shared_ptr<EntityAction> child = EntityAction::FirstUnfinished(top.Action->ChildHead());
            if (child != nullptr) stack_.push_back({std::move(child), true, 0}); // top is stale from here
            break;
        }
        case 1: top.Step = 2; return top.Action.get(); // its own state is not looked at
        case 2: {
            top.Step = 3;
            std::shared_ptr<EntityAction> follower = top.Action->NextAction();
            if (follower != nullptr) stack_.push_back({std::move(follower), true, 0});
            break;
        }
        default: stack_.pop_back(); break;
        }
    }
    return nullptr;
}

} // namespace Veltor
