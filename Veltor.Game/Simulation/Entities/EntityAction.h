#pragma once

// The base of everything an entity does over time: moving, attacking,
// waiting, running a script callback. An entity keeps the head of one chain
// of actions; every action may own a second chain of child actions (steps it
// delegates to) and links to the action queued behind it. The world's tick
// advances each entity's chain once (RunEntityAction); all participants call
// the same hooks in the same order on the same tick.
//
// Actions are shared objects: create them with std::make_shared (the chain
// runner keeps a reference to the action it ticks, so hooks may drop the
// action from its chain safely). An action stands in one chain at a time and
// holds no reference to its entity; every operation is passed the entity.
//
// Derived actions override the hooks (OnFirstRun, Tick, OnLastRun,
// OnEntityDestroyed, Cancel) and clear IsInterruptible or ChildHasPriority in
// their constructors where they need to.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityActionState.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace Veltor {

class SimEntity;

class EntityAction : public Object, public std::enable_shared_from_this<EntityAction> {
public:
    ~EntityAction() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Plain access, no checks.
    EntityActionState State() const noexcept { return state_; }
    void SetState(EntityActionState state) noexcept { state_ = state; }
    bool IsCanceling() const noexcept { return state_ == EntityActionState::Canceling; }
    // A non-interruptible action ignores cancel requests (its followers are
    // still dropped).
    bool IsInterruptible() const noexcept { return isInterruptible_; }
    void SetInterruptible(bool value) noexcept { isInterruptible_ = value; }
    // True: the child chain runs before the own tick, which waits until no
    // child is left. False: the own tick runs first and drives its children
    // itself through TickChild.
    bool ChildHasPriority() const noexcept { return childHasPriority_; }
    void SetChildHasPriority(bool value) noexcept { childHasPriority_ = value; }
    // The finished result of the latest TickOuter.
    bool LastTickFinished() const noexcept { return lastTickFinished_; }
    // A number for the action's class, the same in every process and build
    // (participants compare it in the synchronisation hash): taken from the
    // class's described name, never 0 (which stands for no action).
    int32_t Kind() const;

    // The first unfinished action of the child chain; the setter replaces
    // the child chain (no hooks run).
    std::shared_ptr<EntityAction> ChildAction() const { return FirstUnfinished(childHead_); }
    void SetChildAction(std::shared_ptr<EntityAction> action) noexcept { childHead_ = std::move(action); }
    // The first unfinished action after this one; the setter replaces the
    // followers.
    std::shared_ptr<EntityAction> NextAction() const { return FirstUnfinished(next_); }
    void SetNextAction(std::shared_ptr<EntityAction> action) noexcept { next_ = std::move(action); }
    // The raw links, finished actions included.
    const std::shared_ptr<EntityAction>& ChildHead() const noexcept { return childHead_; }
    const std::shared_ptr<EntityAction>& Next() const noexcept { return next_; }

    // The given action when it is not done, else the first action after it
    // along the next links that is not done, else null.
    static const std::shared_ptr<EntityAction>& FirstUnfinished(const std::shared_ptr<EntityAction>& action) noexcept;

    // One step of the state machine; returns the action that stands at this
    // place of the chain afterwards: this action while it runs, else its
    // first unfinished follower or null. InvalidOperationError (nothing
    // changed) for a done action or one whose first run never happened.
    std::shared_ptr<EntityAction> TickOuter(SimEntity& entity);
    // TickOuter without the reference counting of its result, for the chain
    // runner: null while this action keeps running, else the link that holds
    // the first unfinished follower (null at the chain's end). The link lives
    // among this action's followers: copy it before letting go of this one.
    const std::shared_ptr<EntityAction>* Step(SimEntity& entity);
    // Runs the child chain for one tick; true when no unfinished child is left.
    bool TickChild(SimEntity& entity);

    // Appends after the last action of this action's next links (finished
    // ones included).
    void Queue(std::shared_ptr<EntityAction> action);
    // Appends to the child chain (becomes its head when there is none).
    void QueueChild(std::shared_ptr<EntityAction> action);

    // Unless keepQueue, drops the followers (also when not interruptible).
    // An interruptible action then cancels its first unfinished child and
    // becomes Canceling (Done when it never ran). A done action stays done.
    virtual void Cancel(SimEntity& entity, bool keepQueue);
    // Tells the deepest unfinished child first, then each parent up to this
    // action; followers are not told.
    void NotifyEntityDestroyed(SimEntity& entity);

    // Views --------------------------------------------------------------

    template <class T>
    class TypedSequence;
    class NameSequence;

    // The actions of class (or interface) T still to run from this one: its
    // unfinished children (unless includeChildren is false) before it, it
    // before its unfinished followers, depth first. Lazy; links are read as
    // the walk goes and may not change while it is walked.
    template <class T>
    TypedSequence<T> ActionsOfType(bool includeChildren = true);
    // The class names of this action and of its current child, grandchild ...
    NameSequence ActionNames();
    // What the action aims at; derived actions fill it, the base has none.
    virtual std::vector<CommandTarget> Targets() const { return {}; }
    // Further objects the action works with; the base has none.
    virtual std::vector<Object*> ExtraItems() const { return {}; }

protected:
    EntityAction() = default;

    virtual void OnEntityDestroyed(SimEntity& entity);
    // Once, when the action finishes (after the state became Done).
    virtual void OnLastRun(SimEntity& entity);
    // Once, before the first tick (the state still reads Queued).
    virtual void OnFirstRun(SimEntity& entity);
    // One step of the action's own work; true means finished.
    virtual bool Tick(SimEntity& entity);

private:
    std::shared_ptr<EntityAction> childHead_;
    std::shared_ptr<EntityAction> next_;
    EntityActionState state_ = EntityActionState::Queued;
    bool isInterruptible_ = true;
    bool childHasPriority_ = true;
    bool ownTickFinished_ = false; // latched once the own tick said finished (child-priority mode)
    bool firstRunCompleted_ = false;
    bool lastTickFinished_ = false;
    mutable int32_t kind_ = 0; // Kind(), worked out on first use
};

// The depth-first walk behind ActionsOfType: every action it reaches, before
// the class test.
class EntityActionWalk {
public:
    EntityActionWalk() = default;
    EntityActionWalk(std::shared_ptr<EntityAction> start, bool includeChildren);
    // The next action reached, or null at the end.
    EntityAction* Next();

private:
    struct Frame {
        std::shared_ptr<EntityAction> Action;
        bool IncludeChildren;
        uint8_t Step; // 0 children, 1 self, 2 followers, 3 finished
    };
    std::vector<Frame> stack_;
};

template <class T>
class EntityAction::TypedSequence {
public:
    struct End {};
    class Iterator {
    public:
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(EntityActionWalk walk) : walk_(std::move(walk)) { Advance(); }
        T* operator*() const noexcept { return current_; }
        Iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        friend bool operator==(const Iterator& it, End) noexcept { return it.current_ == nullptr; }

    private:
        void Advance() {
            current_ = nullptr;
            while (EntityAction* a = walk_.Next())
                if ((current_ = TypeCast<T>(a)) != nullptr) return;
        }
        EntityActionWalk walk_;
        T* current_ = nullptr;
    };

    TypedSequence(std::shared_ptr<EntityAction> action, bool includeChildren)
        : action_(std::move(action)), includeChildren_(includeChildren) {}
    // Every walk starts afresh, so walking twice gives the same elements.
    Iterator begin() const { return Iterator(EntityActionWalk(action_, includeChildren_)); }
    End end() const noexcept { return {}; }

private:
    std::shared_ptr<EntityAction> action_;
    bool includeChildren_;
};

class EntityAction::NameSequence {
public:
    struct End {};
    class Iterator {
    public:
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(EntityAction* first) : cursor_(first) {}
        std::string_view operator*() const { return cursor_->Type().Name(); }
        Iterator& operator++() {
            cursor_ = FirstUnfinished(cursor_->childHead_).get();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, End) noexcept { return it.cursor_ == nullptr; }

    private:
        EntityAction* cursor_ = nullptr;
    };

    explicit NameSequence(std::shared_ptr<EntityAction> action) : action_(std::move(action)) {}
    Iterator begin() const { return Iterator(action_.get()); }
    End end() const noexcept { return {}; }

private:
    std::shared_ptr<EntityAction> action_;
};

template <class T>
EntityAction::TypedSequence<T> EntityAction::ActionsOfType(bool includeChildren) {
    return TypedSequence<T>(shared_from_this(), includeChildren);
}

inline EntityAction::NameSequence EntityAction::ActionNames() { return NameSequence(shared_from_this()); }

} // namespace Veltor
