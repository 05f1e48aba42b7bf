/*
 * Tests the life of entity actions: how they start, tick, finish, hand over to followers, run
 * children and get cancelled or released. Probe actions write each hook call to a shared log, so
 * most tests compare the order of calls as a list of strings. Actions are run through the entity's
 * Tick, through RunEntityAction and RunEntityActionAt, or directly through TickOuter. Later tests
 * cover ownership, where an action holds its own entity or drops the chain it is running in, and
 * the walks that find actions by type.
 */
#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include "Veltor.Game/Simulation/Entities/RunEntityAction.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace EntityActionTests {

using Log = std::vector<std::string>;

// Records its hooks as "<name>:<hook>" and finishes after a number of own
// ticks (1: at once; 0: never), unless OnTick decides.
class Probe : public EntityAction {
public:
    Probe(std::string name, Log& log, int ticksToFinish = 1)
        : name_(std::move(name)), log_(&log), left_(ticksToFinish) {}

    std::function<bool(SimEntity&)> OnTick; // replaces the countdown when set

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Probe>("Probe").Base<EntityAction>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    using EntityAction::TickChild;

protected:
    void OnFirstRun(SimEntity&) override { log_->push_back(name_ + ":first"); }
    void OnLastRun(SimEntity&) override { log_->push_back(name_ + ":last"); }
    void OnEntityDestroyed(SimEntity&) override { log_->push_back(name_ + ":destroyed"); }
    bool Tick(SimEntity& entity) override {
        // Logged before OnTick is asked, so the entry appears whether or not the countdown has
        // been replaced.
        log_->push_back(name_ + ":tick");
        if (OnTick) return OnTick(entity);
        // With 2, the first call leaves 1 and returns false, and the second reaches 0 and returns
        // true. With 0 the left side fails, so nothing is decremented and the action runs on.
        return left_ > 0 && --left_ == 0;
    }

private:
    std::string name_;
    Log* log_;
    int left_;
};

// A second action class, for the walks by type.
class Marker : public Probe {
public:
    using Probe::Probe;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Marker>("Marker").Base<Probe>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class EntityActionTest : public ::testing::Test {
protected:
    std::shared_ptr<Probe> Make(const std::string& name, int ticksToFinish = 1) {
        return std::make_shared<Probe>(name, log_, ticksToFinish);
    }

    SimulationWorld world_;
    // Must stay below world_: members are initialised in the order of their declaration, and this
    // one calls world_.
    std::shared_ptr<SimEntity> entity_ = world_.CreateEntityInWorld("unit");
    Log log_;
};

TEST_F(EntityActionTest, APlainActionRunsItsWholeLifeInOneTickOfAnIdleEntity) {
    auto a = Make("a");
    entity_->AppendAction(a);
    entity_->Tick();
    EXPECT_EQ(log_, (Log{"a:first", "a:tick", "a:last"}));
    EXPECT_EQ(a->State(), EntityActionState::Done);
    EXPECT_EQ(entity_->ActionHead(), nullptr);
    EXPECT_TRUE(entity_->IsIdle());
}

TEST_F(EntityActionTest, RunnerHandsOverToFollowersWithinTheSameCall) {
    auto a = Make("a"), b = Make("b"), c = Make("c", 0);
    a->Queue(b);
    a->Queue(c);
    // The call returns the action that is still running at its end. a and b finish and are passed
    // over within the call; c returns false from its tick, so it is the result.
    EXPECT_EQ(RunEntityAction(*entity_, a), c);
    EXPECT_EQ(log_, (Log{"a:first", "a:tick", "a:last", "b:first", "b:tick", "b:last", "c:first", "c:tick"}));

    log_.clear();
    EXPECT_EQ(RunEntityAction(*entity_, c), c); // keeps running: one step
    EXPECT_EQ(log_, (Log{"c:tick"}));

    auto x = Make("x"), y = Make("y"), z = Make("z");
    x->Queue(y);
    y->Queue(z);
    // All three finish in their first tick, so nothing is left to run and the result is null.
    EXPECT_EQ(RunEntityAction(*entity_, x), nullptr);
    EXPECT_EQ(RunEntityAction(*entity_, nullptr), nullptr);
}

TEST_F(EntityActionTest, TickingAFinishedOrNeverStartedActionIsRefused) {
    auto done = Make("done");
    done->TickOuter(*entity_);
    // Caught by hand because the message matters too: it has to name both the action's type and
    // the entity.
    try {
        done->TickOuter(*entity_);
        FAIL() << "ticked after it finished";
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("Probe"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find(entity_->ToString()), std::string::npos);
    }
    auto skipped = Make("skipped");
    // Setting the state by hand skips the first run. TickOuter refuses such an action as well, and
    // leaves its state as it was.
    skipped->SetState(EntityActionState::Active);
    EXPECT_THROW(skipped->TickOuter(*entity_), InvalidOperationError);
    EXPECT_EQ(skipped->State(), EntityActionState::Active);
}

TEST_F(EntityActionTest, CancellingAQueuedActionFinishesItUnrun) {
    auto a = Make("a", 0), b = Make("b", 0);
    a->Queue(b);
    // b has not started, so there is nothing to wind down: it goes straight to Done without a
    // hook. NextAction then skips it, although it was queued behind a.
    b->Cancel(*entity_, true);
    EXPECT_EQ(b->State(), EntityActionState::Done);
    EXPECT_EQ(a->NextAction(), nullptr);
    entity_->AppendAction(a);
    entity_->Tick();
    EXPECT_EQ(log_, (Log{"a:first", "a:tick"}));
}

TEST_F(EntityActionTest, CancellingANonInterruptibleActionOnlyDropsItsFollowers) {
    auto a = Make("a", 0), b = Make("b");
    a->SetInterruptible(false);
    a->Queue(b);
    entity_->AppendAction(a);
    entity_->Tick();

    // With the queue kept, cancelling an action that is not interruptible changes nothing: b stays
    // queued and a stays Active.
    a->Cancel(*entity_, true);
    EXPECT_EQ(a->NextAction(), b);
    EXPECT_EQ(a->State(), EntityActionState::Active);

    entity_->CancelCurrentAction(); // keepQueue false
    EXPECT_EQ(a->NextAction(), nullptr);
    EXPECT_EQ(a->State(), EntityActionState::Active);
    entity_->Tick();
    EXPECT_EQ(entity_->CurrentAction(), a);
}

TEST_F(EntityActionTest, CancellingAParentCancelsItsCurrentChildAndKeepsTicking) {
    auto parent = Make("parent"), first = Make("first"), child = Make("child", 0), sibling = Make("sibling");
    parent->QueueChild(first);
    parent->QueueChild(child);
    parent->QueueChild(sibling);
    entity_->AppendAction(parent);
    entity_->Tick(); // first finishes, child runs
    ASSERT_EQ(parent->ChildAction(), child);

    // The request reaches the running child as well. Neither action ends here; both go to
    // Canceling and finish through later ticks, while the already finished first child keeps its
    // state.
    parent->Cancel(*entity_, false);
    EXPECT_EQ(parent->State(), EntityActionState::Canceling);
    EXPECT_EQ(child->State(), EntityActionState::Canceling);
    EXPECT_EQ(child->NextAction(), nullptr); // the child's followers are dropped
    EXPECT_EQ(first->State(), EntityActionState::Done);

    // child was made with a count of 0 and would run on. Once it returns true the parent gets its
    // own tick in the same entity tick, and its count of 1 ends it there.
    child->OnTick = [](SimEntity&) { return true; }; // winds down
    log_.clear();
    entity_->Tick();
    EXPECT_EQ(log_, (Log{"child:tick", "child:last", "parent:tick", "parent:last"}));
    EXPECT_TRUE(entity_->IsIdle());
}

TEST_F(EntityActionTest, CancellingAFinishedActionLeavesItFinished) {
    auto a = Make("a");
    a->TickOuter(*entity_);
    // A late cancel must not move the state back from Done to Canceling.
    a->Cancel(*entity_, false);
    EXPECT_EQ(a->State(), EntityActionState::Done);
}

TEST_F(EntityActionTest, AChildQueuedByTheOwnTickRunsAtOnceAndHoldsTheParent) {
    auto parent = Make("parent");
    auto child = Make("child", 2);
    parent->OnTick = [&](SimEntity&) {
        // Adds a second \"parent:tick\" beside the one Probe::Tick writes, so one own tick appears
        // as two entries in the log.
        log_.push_back("parent:tick");
        parent->QueueChild(child);
        // Reports the parent's own work as finished, but the child queued just before needs two
        // ticks, so the parent stays Active until the child is done.
        return true;
    };
    entity_->AppendAction(parent);
    entity_->Tick();
    // Own tick, then the fresh child's first run in the same tick.
    EXPECT_EQ(log_, (Log{"parent:first", "parent:tick", "parent:tick", "child:first", "child:tick"}));
    EXPECT_EQ(parent->State(), EntityActionState::Active);
    EXPECT_FALSE(parent->LastTickFinished());

    log_.clear();
    entity_->Tick(); // the child finishes, and with it the parent; its own tick is not called again
    EXPECT_EQ(log_, (Log{"child:tick", "child:last", "parent:last"}));
    EXPECT_EQ(parent->State(), EntityActionState::Done);
}

TEST_F(EntityActionTest, WithoutChildPriorityTheOwnTickDrivesItsChildren) {
    auto parent = Make("parent", 2);
    // With child priority the parent would wait for its child, whose count of 0 has no end.
    // Without it the parent's count of 2 runs down on its own ticks and ends it on the second.
    parent->SetChildHasPriority(false);
    auto child = Make("child", 0);
    parent->QueueChild(child);
    entity_->AppendAction(parent);
    entity_->Tick(); // own tick first, then the queued child's first run
    EXPECT_EQ(log_, (Log{"parent:first", "parent:tick", "child:first", "child:tick"}));
    log_.clear();
    entity_->Tick(); // finishes while the child is active: the child is abandoned
    // The child gets neither a tick nor a last-run hook once the parent has finished.
    EXPECT_EQ(log_, (Log{"parent:tick", "parent:last"}));
    EXPECT_EQ(child->State(), EntityActionState::Active);
}

TEST_F(EntityActionTest, RunningAChainAtItsLinkStoresWhatThenStandsFirst) {
    auto running = Make("running", 0);
    std::shared_ptr<EntityAction> link = running;
    // The link is passed by reference and rewritten to whatever action stands first after the run,
    // or to null when the chain runs out.
    RunEntityActionAt(*entity_, link); // keeps running: left where it stands
    EXPECT_EQ(link, running);

    auto done = Make("done"), next = Make("next"), last = Make("last", 0);
    // Finishes done before anything is queued behind it, so the chain below starts with an action
    // that must not be ticked again.
    RunEntityAction(*entity_, done);
    done->Queue(next);
    next->Queue(last);
    link = done;
    log_.clear();
    RunEntityActionAt(*entity_, link); // finished actions skipped, followers run within the call
    EXPECT_EQ(log_, (Log{"next:first", "next:tick", "next:last", "last:first", "last:tick"}));
    EXPECT_EQ(link, last);

    auto only = Make("only");
    link = only;
    RunEntityActionAt(*entity_, link);
    EXPECT_EQ(link, nullptr);
    link = nullptr;
    RunEntityActionAt(*entity_, link);
    EXPECT_EQ(link, nullptr);
}

TEST_F(EntityActionTest, AChildThatReleasesItsEntitysChainFinishesItsStepAndThenGoes) {
    std::weak_ptr<Probe> parentAlive, childAlive;
    {
        // The inner block drops the test's own references at its end. From then on the entity's
        // chain is what keeps parent and child alive, and the weak pointers can show when they go.
        auto parent = Make("parent");
        auto child = Make("child");
        // Takes the weak pointer by reference because it is filled only further down. A shared_ptr
        // to the child stored in the child's own OnTick would be a cycle and keep it alive.
        child->OnTick = [this, &childAlive](SimEntity& entity) {
            // Drops the chain from inside the child's tick. Both actions must outlive this call,
            // since the rest of this lambda, the child's last run and the parent's tick still
            // follow.
            entity.ReleaseActions();
            log_.push_back(childAlive.expired() ? "child:gone" : "child:still-here");
            return true;
        };
        parent->QueueChild(child);
        parentAlive = parent;
        childAlive = child;
        entity_->AppendAction(parent);
    }
    entity_->Tick();
    EXPECT_EQ(log_, (Log{"parent:first", "child:first", "child:tick", "child:still-here", "child:last", "parent:tick",
                         "parent:last"}));
    EXPECT_TRUE(parentAlive.expired());
    EXPECT_TRUE(childAlive.expired());
    EXPECT_EQ(entity_->ActionHead(), nullptr);
}

// The running head is stepped where it stands; a tick that drops the whole
// chain must still find it alive to the end of its step.
TEST_F(EntityActionTest, ARunningHeadThatReleasesItsEntitysChainFinishesItsStep) {
    for (bool finishes : {false, true}) {
        SCOPED_TRACE(finishes ? "finishes" : "runs on");
        log_.clear();
        std::weak_ptr<Probe> headAlive;
        {
            auto head = Make("head", 0);
            headAlive = head;
            entity_->AppendAction(head);
        }
        entity_->Tick(); // now running
        // Installed after the first tick, so the release happens in a head that is already
        // running, not in one on its first run.
        headAlive.lock()->OnTick = [this, &headAlive, finishes](SimEntity& entity) {
            entity.ReleaseActions();
            log_.push_back(headAlive.expired() ? "head:gone" : "head:still-here");
            return finishes;
        };
        entity_->Tick();
        if (finishes) {
            EXPECT_EQ(log_, (Log{"head:first", "head:tick", "head:tick", "head:still-here", "head:last"}));
            EXPECT_TRUE(headAlive.expired());
            EXPECT_EQ(entity_->ActionHead(), nullptr);
        } else {
            // A step that goes on leaves the action first, as a counted copy
            // of it would.
            EXPECT_EQ(log_, (Log{"head:first", "head:tick", "head:tick", "head:still-here"}));
            EXPECT_EQ(entity_->ActionHead(), headAlive.lock());
            // This release comes from outside a tick, with no step holding the head, so it is
            // freed at once.
            entity_->ReleaseActions();
            EXPECT_TRUE(headAlive.expired());
        }
    }
}

TEST_F(EntityActionTest, QueueAppendsAfterFinishedFollowers) {
    auto a = Make("a", 0), done = Make("done"), fresh = Make("fresh");
    done->SetState(EntityActionState::Done);
    a->Queue(done);
    // Queue appends at the end of the raw links, giving a, done, fresh. Next shows that raw order,
    // while NextAction skips done and returns fresh.
    a->Queue(fresh);
    EXPECT_EQ(a->Next(), done);
    EXPECT_EQ(done->Next(), fresh);
    EXPECT_EQ(a->NextAction(), fresh);

    auto parent = Make("parent");
    parent->QueueChild(a);
    EXPECT_EQ(parent->ChildHead(), a);
}

TEST_F(EntityActionTest, DestroyingTheEntityTellsTheDeepestUnfinishedChildFirst) {
    auto a = Make("a", 0), child = Make("child", 0), grandchild = Make("grandchild", 0), follower = Make("follower");
    a->QueueChild(child);
    child->QueueChild(grandchild);
    a->Queue(follower);
    entity_->AppendAction(a);
    // Starts the chain before it is destroyed. The follower is not reached, as a does not finish,
    // and it gets no hook on destruction either.
    entity_->Tick();
    log_.clear();
    entity_->Destroy();
    EXPECT_EQ(log_, (Log{"grandchild:destroyed", "child:destroyed", "a:destroyed"}));
}

// A component, so that its entity is filed with the world's registry.
class Part : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Part>("ActionTestPart");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Holds its own entity, as an action with a target taken on it does.
class HoldsItsEntity : public Probe {
public:
    HoldsItsEntity(Log& log, std::shared_ptr<SimEntity> held) : Probe("holder", log, 100), held_(std::move(held)) {}

private:
    // Closes a cycle: the entity owns its action chain and an action in it owns the entity.
    // Reference counting alone cannot free the two, so destruction of the entity or its world has
    // to let go of the chain.
    std::shared_ptr<SimEntity> held_;
};

TEST_F(EntityActionTest, AnEntityWhoseActionHoldsItIsFreedOnceDestroyedAndWithItsWorld) {
    std::weak_ptr<SimEntity> gone;
    {
        std::shared_ptr<SimEntity> unit = world_.CreateEntityInWorld("unit");
        unit->AppendAction(std::make_shared<HoldsItsEntity>(log_, unit));
        unit->Tick();
        gone = unit;
        unit->Destroy();
    }
    world_.Tick(); // the frame end finishes the destruction
    EXPECT_TRUE(gone.expired());

    // In the world, taken out of it (its components still filed, as a
    // passenger's are) and never added.
    std::weak_ptr<SimEntity> kept, takenOut, outside;
    {
        // Declared first in the block and so destroyed last, when the local entity handles are
        // already gone. What the world's end leaves alive would then be held by the cycles alone.
        auto world = std::make_unique<SimulationWorld>();
        std::shared_ptr<SimEntity> unit = world->CreateEntityInWorld("unit");
        unit->AppendAction(std::make_shared<HoldsItsEntity>(log_, unit));
        kept = unit;

        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Part>());
        std::shared_ptr<SimEntity> passenger = world->CreateEntity(true, "passenger", std::move(parts));
        passenger->AppendAction(std::make_shared<HoldsItsEntity>(log_, passenger));
        world->RemoveEntity(*passenger);
        takenOut = passenger;

        // The vector was moved from above; clear puts it in a known empty state before it is used
        // again.
        parts.clear();
        parts.push_back(std::make_unique<Part>());
        std::shared_ptr<SimEntity> loose = world->CreateEntity(false, "loose", std::move(parts));
        loose->AppendAction(std::make_shared<HoldsItsEntity>(log_, loose));
        outside = loose;
    }
    EXPECT_TRUE(kept.expired());
    EXPECT_TRUE(takenOut.expired());
    EXPECT_TRUE(outside.expired());
}

// The walks by type ------------------------------------------------------

std::vector<const EntityAction*> Collect(EntityAction::TypedSequence<Probe> sequence) {
    std::vector<const EntityAction*> result;
    for (Probe* p : sequence) result.push_back(p);
    return result;
}

TEST_F(EntityActionTest, ActionsOfTypeWalksChildrenBeforeTheirParentAndParentsBeforeFollowers) {
    auto a = Make("a", 0), b = Make("b", 0), c = Make("c", 0), d = Make("d", 0);
    a->QueueChild(b);
    b->QueueChild(c);
    a->Queue(d);
    auto sequence = a->ActionsOfType<Probe>();
    // Children come out before their parent and the follower last: c, b, a, d.
    std::vector<const EntityAction*> expected{c.get(), b.get(), a.get(), d.get()};
    EXPECT_EQ(Collect(sequence), expected);
    EXPECT_EQ(Collect(sequence), expected); // a second walk gives the same

    // Without children, a's own children go, but d's are still searched.
    auto e = Make("e", 0);
    d->QueueChild(e);
    // Passing false leaves out b and c, the subtree of the starting action, and nothing else: e
    // still comes before its parent d.
    EXPECT_EQ(Collect(a->ActionsOfType<Probe>(false)), (std::vector<const EntityAction*>{a.get(), e.get(), d.get()}));
}

TEST_F(EntityActionTest, ActionsOfTypeFiltersByClassAndSkipsFinishedActions) {
    auto a = Make("a", 0);
    auto doneChild = std::make_shared<Marker>("doneChild", log_, 0);
    auto marker = std::make_shared<Marker>("marker", log_, 0);
    auto doneFollower = Make("doneFollower", 0);
    auto follower = std::make_shared<Marker>("follower", log_, 0);
    doneChild->SetState(EntityActionState::Done);
    doneFollower->SetState(EntityActionState::Done);
    a->QueueChild(doneChild);
    a->QueueChild(marker);
    a->Queue(doneFollower);
    a->Queue(follower);

    std::vector<const EntityAction*> markers;
    for (Marker* m : a->ActionsOfType<Marker>()) markers.push_back(m);
    // The two finished actions are left out, but the walk goes on past them to marker and
    // follower. a is live yet missing, since a Probe is not a Marker.
    EXPECT_EQ(markers, (std::vector<const EntityAction*>{marker.get(), follower.get()}));

    // An action whose only child is done, and nothing of the class: nothing.
    auto lone = Make("lone", 0), finished = Make("finished");
    finished->SetState(EntityActionState::Done);
    lone->QueueChild(finished);
    EXPECT_TRUE(Collect(lone->ActionsOfType<Probe>()) == (std::vector<const EntityAction*>{lone.get()}));
    int count = 0;
    for (Marker* m : lone->ActionsOfType<Marker>()) count += m != nullptr;
    EXPECT_EQ(count, 0);
}

TEST_F(EntityActionTest, ActionNamesFollowTheCurrentChildDownward) {
    auto a = std::make_shared<Marker>("a", log_, 0);
    auto done = Make("done"), child = Make("child", 0);
    auto grandchild = std::make_shared<Marker>("grandchild", log_, 0);
    done->SetState(EntityActionState::Done);
    a->QueueChild(done);
    a->QueueChild(child);
    child->QueueChild(grandchild);
    a->Queue(Make("follower")); // followers are not listed

    std::vector<std::string> names;
    for (std::string_view n : a->ActionNames()) names.emplace_back(n);
    // The path goes down from a through the current child at each level, so the finished first
    // child is passed over and the names are those given to Describe.
    EXPECT_EQ(names, (std::vector<std::string>{"Marker", "Probe", "Marker"}));
    // Probe and Marker do not override Targets or ExtraItems, so these are the defaults of
    // EntityAction.
    EXPECT_TRUE(a->Targets().empty());
    EXPECT_TRUE(a->ExtraItems().empty());
}

} // namespace EntityActionTests
} // namespace Veltor
