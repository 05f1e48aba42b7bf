/*
 * Follows an entity through its life: creation and component setup, queries and damage passed to
 * components, its action queue, deferred destruction and changes of owner. Stub components and
 * actions write to one log in the fixture, so a test can compare the exact order of notifications
 * and action runs. Work that is put off, such as removal or a deferred owner change, takes effect
 * when the world ticks. Tests that care about later events clear the log after creation, which
 * itself writes "created".
 */
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/HealthSource.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace SimEntityTests {

using Log = std::vector<std::string>;

// Listens to everything an entity tells its components.
class Listener : public Object,
                 public CreatedListener,
                 public BecameIdleListener,
                 public IdleTickListener,
                 public OwnerChangedListener,
                 public EntityDisposingListener {
public:
    explicit Listener(Log& log) : log_(&log) {}
    // Optional hook that lets a test act from inside the idle notification; an empty function is
    // skipped.
    std::function<void(SimEntity&)> WhenIdle;

    void Created(SimEntity&) override { log_->push_back("created"); }
    void BecameIdle(SimEntity& e) override {
        log_->push_back("became idle");
        if (WhenIdle) WhenIdle(e);
    }
    void IdleTick(SimEntity&) override { log_->push_back("idle tick"); }
    void OwnerChanged(SimEntity& e, ParticipantObject*, ParticipantObject*) override {
        // Records whether the entity is in the world at the moment of the call, which fixes the
        // notification's place between removal and return.
        log_->push_back(e.InWorld() ? "owner changed in world" : "owner changed out of world");
    }
    void Disposing(SimEntity& e) override { log_->push_back(e.InWorld() ? "disposing in world" : "disposing"); }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Listener>("Listener")
                                          .Interface<CreatedListener>()
                                          .Interface<BecameIdleListener>()
                                          .Interface<IdleTickListener>()
                                          .Interface<OwnerChangedListener>()
                                          .Interface<EntityDisposingListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Log* log_;
};

// Supplies position and health together, so two of them on one entity show which implementer the
// entity picked for each.
class Body : public Object, public PositionSource, public HealthSource {
public:
    explicit Body(Int3Position at) : at_(at) {}
    bool Dead = false;
    // Integer division turns a position into a cell: (2048, 4096) gives cell (2, 4), and (1, 2)
    // would give (0, 0).
    PackedCell Location() const override { return PackedCell(at_.X / 1024, at_.Y / 1024, 0); }
    Int3Position CenterPosition() const override { return at_; }
    bool IsDead() const override { return Dead; }
    // The living value 2 differs from the 1 an entity reports without any health source, so a test
    // can tell who answered.
    int32_t DamageState() const override { return Dead ? 32 : 2; }
    // Holds bare pointers so that tests can compare identity. The damage record has to outlive any
    // use of the hit, as nothing is copied here.
    struct Hit {
        SimEntity* Entity;
        SimEntity* Attacker;
        const DamageRecord* Damage;
        bool IgnoreModifiers;
    };
    std::vector<Hit> Hits;
    void ApplyDamage(SimEntity& entity, SimEntity* attacker, const DamageRecord& damage,
                     bool ignoreModifiers) override {
        Hits.push_back({&entity, attacker, &damage, ignoreModifiers});
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Body>("Body").Interface<PositionSource>().Interface<HealthSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Int3Position at_;
};

// Action that logs its name on every run and finishes after the given number of runs.
class Step : public EntityAction {
public:
    Step(Log& log, std::string name, int ticks) : log_(&log), name_(std::move(name)), left_(ticks) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Step>("Step").Base<EntityAction>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity&) override {
        log_->push_back(name_);
        // True means finished. With 1 the first run ends it (1 becomes 0); with 5 it ends on the
        // fifth.
        return --left_ <= 0;
    }

private:
    Log* log_;
    std::string name_;
    int left_;
};

// Fills the vector by hand because unique pointers cannot be moved out of an initializer list. The
// order of arguments is the order of components, which matters where the last implementer wins.
std::vector<std::unique_ptr<Object>> Parts(std::unique_ptr<Object> a, std::unique_ptr<Object> b = nullptr) {
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::move(a));
    if (b) parts.push_back(std::move(b));
    return parts;
}

class SimEntityTest : public ::testing::Test {
protected:
    std::shared_ptr<SimEntity> MakeListened(bool addToWorld = true) {
        auto listener = std::make_unique<Listener>(log_);
        // Kept before ownership moves to the entity. The pointer is only good while that entity
        // holds its components, and a second call replaces it with the newer listener.
        listener_ = listener.get();
        return world_.CreateEntity(addToWorld, "unit", Parts(std::move(listener)));
    }

    SimulationWorld world_;
    Log log_;
    Listener* listener_ = nullptr;
};

TEST_F(SimEntityTest, BuildingGivesIdsInOrderAndInitialisingTellsCreatedListeners) {
    // Made outside the world, yet it still uses up number 0, so the next entity gets 1. Lookup by
    // number finds only the second, which was added.
    auto first = world_.CreateEntity(false, "");
    auto second = MakeListened();
    EXPECT_EQ(first->ID(), 0u);
    EXPECT_EQ(second->ID(), 1u);
    EXPECT_FALSE(first->InWorld());
    EXPECT_TRUE(second->InWorld());
    EXPECT_TRUE(second->Initialized());
    EXPECT_EQ(log_, (Log{"created"}));
    EXPECT_EQ(world_.GetEntityById(1), second.get());
    EXPECT_EQ(world_.GetEntityById(0), nullptr);
    EXPECT_EQ(second->ToString(), "unit#1");
    EXPECT_EQ(first->ToString(), "(no descriptor)#0 (not in world)");

    // Components are fixed once the entity is initialised: adding one later throws, and so does
    // initialising a second time.
    EXPECT_THROW(second->InstallComponent(std::make_unique<Listener>(log_)), InvalidOperationError);
    EXPECT_THROW(second->Initialize(false), InvalidOperationError);
}

TEST_F(SimEntityTest, SlotQueriesReadTheLastImplementer) {
    auto e = world_.CreateEntity(
        true, "unit",
        Parts(std::make_unique<Body>(Int3Position(1, 2, 3)), std::make_unique<Body>(Int3Position(2048, 4096, 0))));
    EXPECT_EQ(e->CenterPosition(), Int3Position(2048, 4096, 0));
    EXPECT_EQ(e->Location(), PackedCell(2, 4, 0));
    EXPECT_FALSE(e->IsDead());
    EXPECT_EQ(e->DamageState(), 2);

    auto bare = world_.CreateEntity(true, "marker");
    // With no health source the entity answers for itself: alive with state 1, then dead with
    // state 32 once marked destroyed. Position has no such fallback and throws.
    EXPECT_FALSE(bare->IsDead());
    EXPECT_EQ(bare->DamageState(), 1);
    EXPECT_THROW(bare->CenterPosition(), NullReferenceError);
    bare->SetDestroyed(true);
    EXPECT_TRUE(bare->IsDead());
    EXPECT_EQ(bare->DamageState(), 32);
}

TEST_F(SimEntityTest, DamageGoesToTheHealthSourceWhileTheEntityIsNotDestroyed) {
    auto first = std::make_unique<Body>(Int3Position());
    auto last = std::make_unique<Body>(Int3Position());
    // Both raw pointers are taken before the bodies move into the entity, so their hit lists can
    // be read afterwards.
    Body* firstBody = first.get();
    Body* health = last.get();
    auto e = world_.CreateEntity(true, "unit", Parts(std::move(first), std::move(last)));
    auto attacker = world_.CreateEntity(true, "marker");
    const DamageRecord damage(DamageKindSet(uint64_t{5}), 30);

    e->ApplyDamage(attacker.get(), damage);
    e->ApplyDamage(nullptr, damage, true);
    ASSERT_EQ(health->Hits.size(), 2u);
    EXPECT_TRUE(firstBody->Hits.empty()); // the entity keeps the last health source
    EXPECT_EQ(health->Hits[0].Entity, e.get());
    EXPECT_EQ(health->Hits[0].Attacker, attacker.get());
    EXPECT_EQ(health->Hits[0].Damage, &damage); // the record itself, not a copy
    EXPECT_FALSE(health->Hits[0].IgnoreModifiers);
    EXPECT_EQ(health->Hits[1].Attacker, nullptr);
    EXPECT_TRUE(health->Hits[1].IgnoreModifiers);

    // Setting the flag alone is enough to block damage, even when modifiers are ignored: the count
    // stays at 2.
    e->SetDestroyed(true);
    e->ApplyDamage(attacker.get(), damage, true);
    EXPECT_EQ(health->Hits.size(), 2u);

    // Without a health source nothing happens and nothing is raised.
    EXPECT_NO_THROW(attacker->ApplyDamage(e.get(), damage));
    EXPECT_NO_THROW(attacker->ApplyDamage(e.get(), damage, true));
}

// Idle at the start of a tick gives "idle tick"; running out of actions during it gives "became
// idle". The queue is looked at again after that notification, so an action added there runs at
// once.
TEST_F(SimEntityTest, AnEntityThatRunsIdleIsToldAndRunsANewActionInTheSameTick) {
    auto e = MakeListened();
    log_.clear();
    e->Tick(); // idle from the start
    EXPECT_EQ(log_, (Log{"idle tick"}));

    log_.clear();
    listener_->WhenIdle = [&](SimEntity& entity) {
        // Two runs: one is used up in the tick that queues it, and one is left for the next tick.
        entity.AppendAction(std::make_shared<Step>(log_, "queued by listener", 2));
    };
    e->AppendAction(std::make_shared<Step>(log_, "step", 1));
    e->Tick();
    EXPECT_EQ(log_, (Log{"step", "became idle", "queued by listener"}));

    log_.clear();
    // Cleared so that the coming idle notification does not queue yet another action and lengthen
    // the log.
    listener_->WhenIdle = nullptr;
    e->Tick(); // busy at the start: became idle, never an idle tick in the same frame
    EXPECT_EQ(log_, (Log{"queued by listener", "became idle"}));
}

TEST_F(SimEntityTest, QueueingCancelsOrKeepsTheCurrentAction) {
    auto e = MakeListened();
    // Five runs keep this action unfinished after the one tick below, so both ways of queueing
    // meet a busy entity.
    auto running = std::make_shared<Step>(log_, "running", 5);
    e->AppendAction(running);
    e->Tick();
    auto later = std::make_shared<Step>(log_, "later", 1);
    // True queues behind the current action, which stays active and gets "later" as its successor.
    e->QueueAction(true, later);
    EXPECT_EQ(running->NextAction(), later);
    EXPECT_EQ(running->State(), EntityActionState::Active);

    auto now = std::make_shared<Step>(log_, "now", 1);
    e->QueueAction(false, now); // cancels running (dropping later), then appends
    EXPECT_EQ(running->State(), EntityActionState::Canceling);
    EXPECT_EQ(running->NextAction(), now);

    // A chain of finished actions is replaced.
    auto idle = MakeListened();
    auto done = std::make_shared<Step>(log_, "done", 1);
    // Marked done by hand, without a tick, so the entity holds a finished chain when "fresh"
    // arrives. Had it been joined to the end, the head would still be "done".
    done->SetState(EntityActionState::Done);
    idle->AppendAction(done);
    auto fresh = std::make_shared<Step>(log_, "fresh", 1);
    idle->AppendAction(fresh);
    EXPECT_EQ(idle->ActionHead(), fresh);

    auto unready = world_.CreateEntity(false, "unit"); // initialised already by CreateEntity
    EXPECT_NO_THROW(unready->AppendAction(std::make_shared<Step>(log_, "x", 1)));
}

// Queues a further action from the hook of its own last run, when the entity is about to move on
// from it.
class AppendOnLastRun : public Step {
public:
    using Step::Step;
    std::shared_ptr<EntityAction> ThenAppend;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<AppendOnLastRun>("AppendOnLastRun").Base<Step>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnLastRun(SimEntity& entity) override { entity.AppendAction(ThenAppend); }
};

TEST_F(SimEntityTest, AnActionAppendedByTheLastRunOfTheLastActionIsKept) {
    auto e = MakeListened();
    auto last = std::make_shared<AppendOnLastRun>(log_, "last", 1);
    // Three runs, so it is still the current action whether or not it already ran in the same
    // tick.
    auto next = std::make_shared<Step>(log_, "next", 3);
    last->ThenAppend = next;
    e->AppendAction(last);
    e->Tick();
    EXPECT_EQ(e->CurrentAction(), next);
}

// Destroy only marks the entity as disposed. It stays in the world and alive until the world's
// tick carries out the removal.
TEST_F(SimEntityTest, DestructionIsDeferredToTheEndOfTheFrame) {
    auto e = MakeListened();
    // A weak pointer watches the lifetime without extending it, so the last check can show that
    // nobody else kept the entity.
    std::weak_ptr<SimEntity> weak = e;
    log_.clear();
    e->Destroy();
    e->Destroy(); // a second removal finds the entity destroyed
    EXPECT_TRUE(e->Disposed());
    EXPECT_TRUE(e->InWorld());
    EXPECT_FALSE(e->IsDead());

    world_.Tick();
    // A single "disposing" for two Destroy calls, and without "in world": the entity has already
    // left the world when its components are told.
    EXPECT_EQ(log_, (Log{"idle tick", "disposing"})); // still ticked in the frame it was destroyed
    EXPECT_TRUE(e->Destroyed());
    EXPECT_FALSE(e->InWorld());
    EXPECT_TRUE(e->IsDead());
    EXPECT_EQ(world_.GetEntityById(e->ID()), nullptr);
    // Removal also clears the components from the world's store, and asking the entity for one
    // afterwards throws.
    EXPECT_EQ(world_.Components().ContainerFor<Listener>().Count(), 0u);
    EXPECT_THROW(e->Get<Listener>(), InvalidOperationError);

    e.reset(); // held only by the registry's removed entries: gone
    EXPECT_TRUE(weak.expired());
}

TEST_F(SimEntityTest, OwnerChangesTakeTheEntityOutAndBackAndBumpTheGeneration) {
    auto e = MakeListened();
    int added = 0, removed = 0;
    // Connected after the entity was added, so the counters see only the round trip made by the
    // owner change.
    world_.EntityAdded().Add([&](SimEntity&) { ++added; });
    world_.EntityRemoved().Add([&](SimEntity&) { ++removed; });
    log_.clear();

    ParticipantSetup setup;
    setup.InternalName = "p1";
    ParticipantObject owner(world_, setup);
    e->ChangeOwner(&owner);
    EXPECT_EQ(e->Owner(), &owner);
    EXPECT_EQ(e->Generation(), 1);
    // The notification falls between removal and return, so listeners see the new owner while the
    // entity is outside the world.
    EXPECT_EQ(log_, (Log{"owner changed out of world"}));
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(e->InWorld());

    e->ChangeOwner(&owner); // the same owner still counts
    EXPECT_EQ(e->Generation(), 2);

    // The old owner remains until the world ticks; only then does the generation rise, from 2 to
    // 3.
    e->ChangeOwnerDeferred(nullptr);
    EXPECT_EQ(e->Owner(), &owner);
    world_.Tick();
    EXPECT_EQ(e->Owner(), nullptr);
    EXPECT_EQ(e->Generation(), 3);

    e->FinishDestroy();
    e->ChangeOwner(&owner); // ignored once destroyed
    EXPECT_EQ(e->Generation(), 3);
}

} // namespace SimEntityTests
} // namespace Veltor
