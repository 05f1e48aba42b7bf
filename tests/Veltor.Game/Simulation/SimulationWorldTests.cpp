#include "Veltor.Game/Simulation/SimulationWorld.h"

#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Support/Diagnostics/PerfStats.h"

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace SimulationWorldTests {

using Log = std::vector<std::string>;

class Ticker : public Object, public TickingComponent, public AddedToWorldListener, public RemovedFromWorldListener {
public:
    Ticker(Log& log, std::string name) : log_(&log), name_(std::move(name)) {}
    std::function<void(SimEntity&)> OnTick;
    void Tick(SimEntity& e) override {
        log_->push_back("component " + name_);
        if (OnTick) OnTick(e);
    }
    void AddedToWorld(SimEntity&) override { log_->push_back("added " + name_); }
    void RemovedFromWorld(SimEntity&) override { log_->push_back("removed " + name_); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Ticker>("Ticker")
                                          .Interface<TickingComponent>()
                                          .Interface<AddedToWorldListener>()
                                          .Interface<RemovedFromWorldListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Log* log_;
    std::string name_;
};

// An action that logs each tick and never finishes.
class Busy : public EntityAction {
public:
    Busy(Log& log, std::string name) : log_(&log), name_(std::move(name)) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Busy>("Busy").Base<EntityAction>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity&) override {
        log_->push_back("entity " + name_);
        return false;
    }

private:
    Log* log_;
    std::string name_;
};

class Effect : public WorldEffect {
public:
    Effect(Log& log, std::string name) : log_(&log), name_(std::move(name)) {}
    std::function<void(SimulationWorld&)> OnTick;
    void Tick(SimulationWorld& w) override {
        log_->push_back("effect " + name_);
        if (OnTick) OnTick(w);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Effect>("Effect").Base<WorldEffect>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Log* log_;
    std::string name_;
};

class SyncedIndexedEffect : public Effect, public SyncedComponent, public SpatiallyIndexedEffect {
public:
    using Effect::Effect;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<SyncedIndexedEffect>("SyncedIndexedEffect")
                                          .Base<Effect>()
                                          .Interface<SyncedComponent>()
                                          .Interface<SpatiallyIndexedEffect>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class SimulationWorldTest : public ::testing::Test {
protected:
    std::shared_ptr<SimEntity> MakeUnit(const std::string& name) {
        std::vector<std::unique_ptr<Object>> parts;
        auto ticker = std::make_unique<Ticker>(log_, name);
        tickers_.push_back(ticker.get());
        parts.push_back(std::move(ticker));
        auto e = world_.CreateEntityInWorld("unit", std::move(parts));
        e->AppendAction(std::make_shared<Busy>(log_, name));
        return e;
    }

    SimulationWorld world_;
    Log log_;
    std::vector<Ticker*> tickers_;
};

TEST_F(SimulationWorldTest, AFrameTicksEntitiesThenComponentsThenEffectsThenRunsFrameEndTasks) {
    auto a = MakeUnit("a");
    auto b = MakeUnit("b");
    world_.AddEffect(std::make_unique<Effect>(log_, "e"));
    world_.AddFrameEndTask([&](SimulationWorld&) {
        log_.push_back("task 1");
        world_.AddFrameEndTask([&](SimulationWorld&) { log_.push_back("task added by task"); });
    });
    world_.AddFrameEndTask([&](SimulationWorld&) { log_.push_back("task 2"); });
    log_.clear();

    // An entity made during the walk (a higher ID) ticks in the same frame.
    tickers_[0]->OnTick = [&](SimEntity&) {
        if (tickers_.size() == 2) MakeUnit("c");
    };
    world_.Tick();
    EXPECT_EQ(world_.FrameNumber(), 1);
    EXPECT_EQ(log_, (Log{"entity a", "entity b", "component a", "added c", "component b", "component c", "effect e",
                         "task 1", "task 2", "task added by task"}));
}

TEST_F(SimulationWorldTest, APausedWorldRunsOnlyItsFrameEndTasks) {
    MakeUnit("a");
    world_.SetPaused(true);
    log_.clear();
    world_.AddFrameEndTask([&](SimulationWorld&) { log_.push_back("task"); });
    world_.Tick();
    EXPECT_EQ(world_.FrameNumber(), 0);
    EXPECT_EQ(log_, (Log{"task"}));
}

TEST_F(SimulationWorldTest, EntityTableAndEvents) {
    int added = 0, removed = 0;
    world_.EntityAdded().Add([&](SimEntity&) { ++added; });
    world_.EntityRemoved().Add([&](SimEntity&) { ++removed; });
    auto a = MakeUnit("a");
    auto outside = world_.CreateEntity(false, "ghost");
    EXPECT_EQ(added, 1);
    EXPECT_EQ(world_.EntitiesById().size(), 1u);
    EXPECT_THROW(world_.AddEntity(*a), ArgumentError); // the ID is taken
    world_.RemoveEntity(*a);
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(a->InWorld());
    EXPECT_EQ(log_, (Log{"added a", "removed a"}));
}

// Destroys its entity at once (out of the world and the registry) on its
// first tick.
class LeaveWorld : public EntityAction {
public:
    std::function<void(SimEntity&)> AfterRemoval;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<LeaveWorld>("LeaveWorld").Base<EntityAction>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& e) override {
        e.FinishDestroy();
        AfterRemoval(e);
        return true;
    }
};

TEST_F(SimulationWorldTest, AnEntityTheTableLetsGoOfDuringItsTickLivesUntilTheTickEnds) {
    auto a = MakeUnit("a");
    auto b = MakeUnit("b");
    auto leave = std::make_shared<LeaveWorld>();
    std::weak_ptr<SimEntity> watched = a;
    bool aliveAfterRemoval = false;
    leave->AfterRemoval = [&](SimEntity&) { aliveAfterRemoval = !watched.expired(); };
    a->QueueAction(false, leave);
    leave.reset();
    a.reset(); // the table holds the last reference
    log_.clear();
    world_.Tick();
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_TRUE(watched.expired()) << "let go once its tick is over";
    EXPECT_EQ(world_.EntitiesById().size(), 1u);
    EXPECT_EQ(log_, (Log{"removed a", "entity b", "component b"}));
}

TEST_F(SimulationWorldTest, EffectListsFollowTheMarkerInterfaces) {
    auto plain = std::make_unique<Effect>(log_, "plain");
    auto marked = std::make_unique<SyncedIndexedEffect>(log_, "marked");
    WorldEffect* p = plain.get();
    WorldEffect* m = marked.get();
    world_.AddEffect(std::move(plain));
    world_.AddEffect(std::move(marked));
    EXPECT_EQ(world_.Effects().size(), 2u);
    EXPECT_EQ(std::vector<WorldEffect*>(world_.UnindexedEffects().begin(), world_.UnindexedEffects().end()),
              (std::vector<WorldEffect*>{p}));
    EXPECT_EQ(std::vector<WorldEffect*>(world_.SyncedEffects().begin(), world_.SyncedEffects().end()),
              (std::vector<WorldEffect*>{m}));

    Effect stranger(log_, "stranger");
    EXPECT_EQ(world_.RemoveEffect(&stranger), nullptr);
    EXPECT_EQ(world_.Effects().size(), 2u);

    std::unique_ptr<WorldEffect> back = world_.RemoveEffect(m);
    EXPECT_EQ(back.get(), m);
    EXPECT_TRUE(world_.SyncedEffects().empty());

    world_.RemoveEffectsWhere([&](const WorldEffect& e) { return &e == p; });
    EXPECT_TRUE(world_.Effects().empty());
    EXPECT_TRUE(world_.UnindexedEffects().empty());
}

TEST_F(SimulationWorldTest, ChangingTheEffectListDuringTheEffectWalkIsRefused) {
    auto effect = std::make_unique<Effect>(log_, "spawner");
    effect->OnTick = [&](SimulationWorld& w) { w.AddEffect(std::make_unique<Effect>(log_, "spawned")); };
    world_.AddEffect(std::move(effect));
    EXPECT_THROW(world_.Tick(), InvalidOperationError);
}

TEST_F(SimulationWorldTest, ParticipantsAreSetOnceWithALocalParticipantOfTheirOwn) {
    std::vector<std::unique_ptr<ParticipantObject>> list;
    for (const char* name : {"p0", "p1"}) {
        ParticipantSetup setup;
        setup.InternalName = name;
        list.push_back(std::make_unique<ParticipantObject>(world_, setup));
    }
    ParticipantObject* p1 = list[1].get();
    world_.SetParticipants(std::move(list), p1);
    EXPECT_EQ(world_.Participants().size(), 2u);
    EXPECT_EQ(world_.LocalParticipant(), p1);
    EXPECT_EQ(world_.ViewingParticipant(), p1);
    EXPECT_THROW(world_.SetParticipants({}, nullptr), InvalidOperationError);

    SimulationWorld other;
    ParticipantObject stranger(other, ParticipantSetup{});
    EXPECT_THROW(world_.SetLocalParticipant(&stranger), ArgumentError);
    world_.SetLocalParticipant(nullptr);
    EXPECT_EQ(world_.LocalParticipant(), p1);
}

TEST_F(SimulationWorldTest, DisposeRunsEveryEntitysRemovalBeforeItReturns) {
    auto a = MakeUnit("a");
    auto b = MakeUnit("b");
    log_.clear();
    world_.Dispose();
    EXPECT_TRUE(world_.Disposing());
    EXPECT_TRUE(world_.EntitiesById().empty());
    EXPECT_TRUE(a->Destroyed());
    EXPECT_TRUE(b->Destroyed());
    EXPECT_EQ(log_, (Log{"removed a", "removed b"}));
}

} // namespace SimulationWorldTests
} // namespace Veltor

namespace Veltor {
namespace SimulationWorldTests {

TEST_F(SimulationWorldTest, AFrozenMenuBackgroundShowsItsFirstFrameOnly) {
    SimulationWorld menu(WorldKind::MenuBackground);
    GameSettings settings;
    settings.FreezeMenuBackground = true;
    menu.UseGameSettings(settings);
    int tasks = 0;
    for (int i = 0; i < 3; ++i) {
        menu.AddFrameEndTask([&](SimulationWorld&) { ++tasks; });
        menu.Tick();
    }
    EXPECT_EQ(menu.FrameNumber(), 1);
    EXPECT_EQ(tasks, 3);

    settings.FreezeMenuBackground = false;
    menu.Tick();
    EXPECT_EQ(menu.FrameNumber(), 2);
}

TEST_F(SimulationWorldTest, CollectingStatisticsTimesEachComponentAndEntityChain) {
    MakeUnit("a");
    MakeUnit("b");
    PerfStats& stats = PerfStats::Shared();
    stats.Clear();
    stats.SetEnabled(true);
    world_.Tick();
    stats.SetEnabled(false);
    int64_t componentCalls = 0, chains = 0;
    for (const PerfStatsRow& row : stats.Top(100)) {
        if (row.Name == "TickingComponent" && row.Detail == "Ticker") componentCalls = row.Count;
        if (row.Name == "EntityAction" && row.Detail == "Busy") chains = row.Count;
    }
    stats.Clear();
    EXPECT_EQ(componentCalls, 2);
    EXPECT_EQ(chains, 2);
}

} // namespace SimulationWorldTests
} // namespace Veltor
