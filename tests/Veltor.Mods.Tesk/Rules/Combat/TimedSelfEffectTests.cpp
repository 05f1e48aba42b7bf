/*
 * Runs a timed self effect in a small rules world and checks what it leaves behind.
 * SelfEffectScene wires the configuration, two logging weapons and three entity kinds together.
 * Its tests then queue the action directly or deliver a command, advance the world tick by tick,
 * and read the logs, flags, sounds and action state. The stub reach, mover and companion stand in
 * for the parts the action works with, so each test decides when the target is in reach and when a
 * move ends. The configuration may be changed freely before Start, while the unit and its
 * components exist only after it.
 */
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Mods.Tesk/Rules/Combat/CellReach.h"
#include "Veltor.Mods.Tesk/Rules/Combat/CellReachConfig.h"
#include "Veltor.Mods.Tesk/Rules/Combat/ReachComponent.h"
#include "Veltor.Mods.Tesk/Rules/Combat/TimedSelfEffectAction.h"
#include "Veltor.Mods.Tesk/Rules/Combat/TimedSelfEffectComponent.h"
#include "Veltor.Mods.Tesk/Rules/Combat/TimedSelfEffectComponentConfig.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include "Veltor.Mods.Common/Combat/AttackWorld.h"
#include "Veltor.Mods.Common/Flags/HeardSounds.h"
#include "Veltor.Mods.Common/Movement/TargetLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {
namespace {

using namespace Common::Testing;

// Whether the entity can act on a target: as the test sets it.
class SetReach final : public Object, public ReachComponent {
public:
    // Ignores both arguments, so a test can flip Reaches between ticks and change the answer for
    // an action that is already running.
    bool CanActOn(const SimEntity&, const CommandTarget&) const override { return Reaches; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<SetReach>("SelfEffectTestReach").Interface<ReachComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool Reaches = true;
};

// Counts the moves asked for; each is an action that runs until cancelled.
class CountingMover final : public Object, public Common::EntityMover {
public:
    // The expectations sit inside the stub, so each move the action requests is checked for a
    // range of exactly zero to zero and for its line colour. Returning an action that never
    // finishes by itself holds the caller in its moving phase until something cancels the child.
    std::shared_ptr<EntityAction> MoveWithinRange(SimEntity&, const CommandTarget&, WorldLength minRange,
                                                  WorldLength maxRange, std::optional<Int3Position>,
                                                  std::optional<ArgbColor> colour) override {
        ++Moves;
        EXPECT_EQ(minRange, WorldLength(0));
        EXPECT_EQ(maxRange, WorldLength(0));
        EXPECT_EQ(colour, std::optional(ArgbColor(0xFFFF0000)));
        return std::make_shared<EndlessWaitAction>();
    }
    // Neither this nor MoveIntoTarget counts, so Moves rises only for MoveWithinRange, the one
    // request the effect is expected to make.
    std::shared_ptr<EntityAction> MoveToTarget(SimEntity&, const CommandTarget&, std::optional<Int3Position>,
                                               std::optional<ArgbColor>) override {
        return nullptr;
    }
    std::shared_ptr<EntityAction> MoveIntoTarget(SimEntity&, const CommandTarget&) override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<CountingMover>("SelfEffectTestMover").Interface<Common::EntityMover>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int Moves = 0;
};

// Counts the companions made.
class CompanionMark final : public Object {
public:
    // The counter belongs to the scene and goes up on construction but never down, so it tells how
    // many companions were made, not how many are still in the world.
    explicit CompanionMark(int* made) { ++*made; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<CompanionMark>("SelfEffectTestCompanion");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Notes each impact's frame and whether the firer was still alive.
class LifeLog final : public WarheadDefinition {
public:
    struct Hit {
        int32_t Frame;
        bool FirerAlive;
    };
    explicit LifeLog(const SimulationWorld* const* world) : world_(world) {}
    void DoImpact(const CommandTarget&, const ImpactArgs& args) override {
        // The null check comes first, so an impact without a firer is logged as not alive instead
        // of being dereferenced.
        Hits.push_back({(*world_)->FrameNumber(), args.firer != nullptr && !args.firer->IsDead()});
    }
    std::vector<Hit> Hits;

private:
    // A pointer to the scene's world pointer, because the logs are built before Start fills that
    // in. It is followed only at impact time, when the world is running.
    const SimulationWorld* const* world_;
};

// All three kinds start at this position, so their entities share a cell; the reach cases for a
// position and for a standing unit depend on that.
const Int3Position SelfEffectAt(1536 + 1024, 1536, 0);

// Holds everything one run needs. The logs and the companion factory keep addresses of its
// members, so a scene has to stay where it was constructed while its world is in use.
struct SelfEffectScene {
    SelfEffectScene() {
        config->DelaySound = "delay.wav";
        config->FinishSound = "finish.wav";
        // Spelled with a capital although the descriptor added in Start is "companion", so a run
        // also shows that the name is matched without regard to case.
        config->SpawnedEntityType = "Companion";
        config->GrantedFlag = "charged";
        config->EffectPeriod = 2;
        // A delay of 3 and a duration of 2 give five acting ticks, and the period of 2 fits twice
        // into them.
        config->EffectDelay = 3;
        config->EffectDuration = 2;
        periodic->warheads.push_back(periodicLog);
        finish->warheads.push_back(finishLog);
    }
    void Start() {
        // Passes plain pointers, the periodic weapon first and the finish weapon second. The
        // scene's shared pointers keep both weapons alive.
        config->SetWeapons(periodic.get(), finish.get());
        config->EvaluateDefaultCondition();
        // The three kinds share one configuration object and differ only in the reach and mover
        // they carry.
        AddArmedKind(w, "unit", SelfEffectAt, {config, Made([] { return std::make_unique<SetReach>(); }), Made([] {
                                                   return std::make_unique<CountingMover>();
                                               })});
        AddArmedKind(w, "walker", SelfEffectAt, {config, std::make_shared<CellReachConfig>()});
        AddArmedKind(w, "blind", SelfEffectAt, {config});
        int* made = &companions;
        w.AddDescriptor("companion", {Made([made] { return std::make_unique<CompanionMark>(made); })});
        w.Start();
        world = &w.World();
        unit = w.Described("unit", w.viewer);
    }
    TimedSelfEffectComponent& Component() const { return unit->Get<TimedSelfEffectComponent>(); }
    SetReach& Reach() const { return unit->Get<SetReach>(); }
    // Builds the action without a target, which makes it pick its own cell on the first tick. The
    // returned pointer lets a test read the state even after the entity has dropped the action.
    std::shared_ptr<TimedSelfEffectAction> InPlace() {
        auto action = std::make_shared<TimedSelfEffectAction>(*unit, Component());
        unit->QueueAction(false, action);
        return action;
    }
    // Passing a target, even CommandTarget::None, is not the same as passing none at all: this
    // form never falls back to the entity's own cell.
    std::shared_ptr<TimedSelfEffectAction> Targeted(CommandTarget target) {
        auto action = std::make_shared<TimedSelfEffectAction>(*unit, Component(), std::move(target));
        unit->QueueAction(false, action);
        return action;
    }
    // A flag that was never granted has no entry, and one at level zero counts as not held either.
    bool Holds(const std::string& flag) const {
        const int32_t* level = unit->FlagLevels().Find(flag);
        return level != nullptr && *level > 0;
    }
    std::vector<std::string> RuleNames() {
        std::vector<std::string> names;
        for (const auto& rule : Component().GetTargetRules(*unit)) names.push_back(rule->CommandName());
        return names;
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) w.World().Tick();
    }

    std::shared_ptr<TimedSelfEffectComponentConfig> config = std::make_shared<TimedSelfEffectComponentConfig>();
    const SimulationWorld* world = nullptr;
    std::shared_ptr<WeaponDefinition> periodic = std::make_shared<WeaponDefinition>();
    std::shared_ptr<WeaponDefinition> finish = std::make_shared<WeaponDefinition>();
    std::shared_ptr<LifeLog> periodicLog = std::make_shared<LifeLog>(&world);
    std::shared_ptr<LifeLog> finishLog = std::make_shared<LifeLog>(&world);
    RulesWorld w;
    SimEntity* unit = nullptr;
    int companions = 0;
};

// Follows one run of five ticks: the start on tick 1, the delay sound by tick 3, the finish weapon
// and the death by tick 5.
TEST(TimedSelfEffect, AnInPlaceEffectRunsItsCourseAndEndsWithTheFinishWeaponThenTheKill) {
    HeardSounds sounds{"delay.wav", "finish.wav"};
    SelfEffectScene s;
    s.Start();
    EXPECT_EQ(s.RuleNames(), (std::vector<std::string>{"TimedSelfEffect", "TimedSelfEffectInPlace"}));
    auto action = s.InPlace();
    const int32_t start = s.w.World().FrameNumber();
    s.Tick();
    // The own cell, taken on the first run.
    EXPECT_EQ(action->Target().Kind(), TargetKind::Terrain);
    EXPECT_EQ(action->Target().Cell(), std::optional(s.unit->Location()));
    EXPECT_TRUE(s.Component().Used());
    EXPECT_TRUE(s.Holds("charged"));
    // Once the effect has started it can't be interrupted, unlike the move that may come before
    // it.
    EXPECT_FALSE(action->IsInterruptible());
    EXPECT_EQ(s.companions, 1);
    // After use only the targeted command is still offered; the in-place one is gone from the
    // rules.
    EXPECT_EQ(s.RuleNames(), (std::vector<std::string>{"TimedSelfEffect"}));
    EXPECT_EQ(LinesOf(action, *s.unit).size(), 1u);
    EXPECT_EQ(LinesOf(action, *s.unit)[0].Colour, ArgbColor(0xFFDC143C));
    s.Tick(2);
    EXPECT_EQ(sounds.Count(), 1u); // the delay sound, on tick 3
    EXPECT_FALSE(s.unit->IsDead());
    // Three ticks of delay have passed, and these two cover the duration, so the action has to be
    // done at 3 + 2 = 5.
    s.Tick(2);
    EXPECT_EQ(action->State(), EntityActionState::Done);
    EXPECT_EQ(sounds.Count(), 2u);
    EXPECT_EQ(s.companions, 1);
    // The period of 2 over five ticks: ticks 2 and 4.
    ASSERT_EQ(s.periodicLog->Hits.size(), 2u);
    // The start frame cancels out on both sides, so this checks that the two hits lie two frames
    // apart, not the frames they fall on.
    EXPECT_EQ(s.periodicLog->Hits[0].Frame - start, s.periodicLog->Hits[1].Frame - start - 2);
    // The finish weapon landed while the entity still lived, then it died.
    ASSERT_EQ(s.finishLog->Hits.size(), 1u);
    EXPECT_TRUE(s.finishLog->Hits[0].FirerAlive);
    // Either state will do, as a killed entity may already have been disposed of when the tick
    // returns.
    EXPECT_TRUE(s.unit->IsDead() || s.unit->Disposed());
    // The granted flag is never given back.
    EXPECT_TRUE(s.Holds("charged"));
}

TEST(TimedSelfEffect, ThePeriodDecidesOnWhichActingTicksThePeriodicWeaponLands) {
    struct Case {
        int32_t period;
        size_t hits;
    };
    // With five acting ticks, period 1 hits on each, 2 on ticks 2 and 4, 5 on the last, and 6
    // never comes round. A period of -2 lands as often as 2.
    for (const Case& c : {Case{1, 5u}, Case{2, 2u}, Case{5, 1u}, Case{6, 0u}, Case{-2, 2u}}) {
        SCOPED_TRACE(c.period);
        SelfEffectScene s;
        s.config->EffectPeriod = c.period;
        s.Start();
        s.InPlace();
        // Eight ticks run past the end at five, so a hit after the effect is over would show up in
        // the count.
        s.Tick(8);
        EXPECT_EQ(s.periodicLog->Hits.size(), c.hits);
    }
}

TEST(TimedSelfEffect, OutOfReachItMovesFirstAndACancelThenEndsItQuietly) {
    HeardSounds sounds{"delay.wav", "finish.wav"};
    SelfEffectScene s;
    s.Start();
    s.Reach().Reaches = false;
    auto action = s.Targeted(CommandTarget::Position(Int3Position(5000, 1536, 0)));
    s.Tick(3);
    // Three ticks but one move: while the child action runs, the parent doesn't ask for another.
    EXPECT_EQ(s.unit->Get<CountingMover>().Moves, 1);
    EXPECT_NE(action->ChildAction(), nullptr);
    EXPECT_FALSE(s.Component().Used());
    // The stub's move never ends by itself, so the action can finish only if the cancel reaches
    // the child as well. Nothing has started yet, hence no sound, weapon, companion, flag or
    // death.
    action->Cancel(*s.unit, false);
    s.Tick(2);
    EXPECT_EQ(action->State(), EntityActionState::Done);
    EXPECT_EQ(sounds.Count(), 0u);
    EXPECT_TRUE(s.finishLog->Hits.empty());
    EXPECT_FALSE(s.unit->IsDead());
    EXPECT_EQ(s.companions, 0);
    EXPECT_FALSE(s.Holds("charged"));
}

TEST(TimedSelfEffect, OnceInReachTheEffectStartsAndAnInvalidTargetEndsItUnstarted) {
    SelfEffectScene s;
    s.Start();
    s.Reach().Reaches = false;
    auto moving = s.Targeted(CommandTarget::Position(Int3Position(5000, 1536, 0)));
    // The child action exists only after a first tick, and the next step needs it.
    s.Tick();
    // The move ends; the reach now says yes.
    moving->ChildAction()->Cancel(*s.unit, false);
    // Has to be set before the next tick, since the action asks the reach again once its move is
    // over and would otherwise request another move.
    s.Reach().Reaches = true;
    s.Tick(2);
    EXPECT_TRUE(s.Component().Used());
    EXPECT_EQ(s.companions, 1);

    SelfEffectScene t;
    t.Start();
    // An invalid target ends the action on its first tick without using up the effect or killing
    // the entity.
    auto none = t.Targeted(CommandTarget::None);
    t.Tick();
    EXPECT_EQ(none->State(), EntityActionState::Done);
    EXPECT_FALSE(t.Component().Used());
    EXPECT_FALSE(t.unit->IsDead());
}

TEST(TimedSelfEffect, TheCommandsQueueTheActionOnlyForTheirOwnSubjectAndAValidTarget) {
    SelfEffectScene s;
    s.Start();
    SimEntity* other = s.w.Described("unit", s.w.viewer);
    const auto queued = [&s] { return s.unit->CurrentAction() != nullptr; };
    // Same kind of entity and a valid command name, but the subject is the other unit, so the
    // receiver has to ignore it.
    s.unit->DeliverCommand(CommandRecord::CreateBasic("TimedSelfEffectInPlace", other->shared_from_this(), false));
    EXPECT_FALSE(queued());
    s.unit->DeliverCommand(
        CommandRecord::CreateWithTarget("TimedSelfEffect", s.unit->shared_from_this(), CommandTarget::None, false));
    EXPECT_FALSE(queued());
    s.unit->DeliverCommand(CommandRecord::CreateBasic("TimedSelfEffectInPlace", s.unit->shared_from_this(), false));
    ASSERT_TRUE(queued());
    EXPECT_NE(dynamic_cast<TimedSelfEffectAction*>(s.unit->CurrentAction().get()), nullptr);
    s.Tick();
    EXPECT_TRUE(s.Component().Used());
    // Used: a second in-place command is ignored.
    s.unit->CurrentAction()->Cancel(*s.unit, false);
    // Sent as a queued command, so if it were taken it would hang behind the running action. The
    // started effect survives the cancel above, and the walk along NextAction therefore has to
    // find exactly one.
    s.unit->DeliverCommand(CommandRecord::CreateBasic("TimedSelfEffectInPlace", s.unit->shared_from_this(), true));
    int count = 0;
    for (auto a = s.unit->CurrentAction(); a != nullptr; a = a->NextAction()) ++count;
    EXPECT_EQ(count, 1);
}

TEST(TimedSelfEffect, TheCellReachActsInTheTargetsCellAndCommandsNeedAReachAndForATargetAMover) {
    SelfEffectScene s;
    s.Start();
    SimEntity* walker = s.w.Described("walker", s.w.viewer);
    SimEntity* blind = s.w.Described("blind", s.w.viewer);
    // The walker carries the real CellReach, not the stub, so these answers come from comparing
    // cells.
    const ReachComponent& reach = walker->Get<ReachComponent>();
    const PackedCell here = walker->Location();
    const GridMap& map = *s.w.World().Map();
    struct Case {
        const char* what;
        CommandTarget target;
        bool reaches;
    };
    for (const Case& c :
         {Case{"own cell", CommandTarget::Cell(map, here, 0), true},
          Case{"next cell", CommandTarget::Cell(map, PackedCell(here.X() + 1, here.Y()), 0), false},
          Case{"a position in it", CommandTarget::Position(SelfEffectAt + Int3Offset(100, -100, 0)), true},
          Case{"a unit standing there", CommandTarget::Entity(s.unit->shared_from_this()), true},
          Case{"no target", CommandTarget::None, false}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reach.CanActOn(*walker, c.target), c.reaches);
    }
    // The walker has no mover: its in-place command is taken, its targeted
    // one is not; the entity without a reach takes neither.
    const auto deliver = [](SimEntity& e, const char* name, CommandTarget target) {
        e.DeliverCommand(CommandRecord::CreateWithTarget(name, e.shared_from_this(), std::move(target), false));
        return e.CurrentAction() != nullptr;
    };
    EXPECT_FALSE(deliver(*walker, "TimedSelfEffect", CommandTarget::Cell(map, here, 0)));
    EXPECT_FALSE(deliver(*blind, "TimedSelfEffectInPlace", CommandTarget::None));
    EXPECT_TRUE(deliver(*walker, "TimedSelfEffectInPlace", CommandTarget::None));
    s.Tick();
    EXPECT_TRUE(walker->Get<TimedSelfEffectComponent>().Used());
}

TEST(TimedSelfEffectConfig, RuleLoadRejectsTimingsThatBreakTheEffectNamingTheSetting) {
    struct Case {
        const char* setting;
        int32_t period, delay, duration;
    };
    // Each row breaks one rule: a zero period, a negative delay, a negative duration. In the last
    // row delay and duration are each allowed to be zero by sign, but their sum of 0 leaves no
    // acting tick, and the duration is the setting named.
    for (const Case& c : {Case{"EffectPeriod", 0, 3, 2}, Case{"EffectDelay", 1, -1, 2},
                          Case{"EffectDuration", 1, 3, -1}, Case{"EffectDuration", 1, 0, 0}}) {
        SCOPED_TRACE(c.setting);
        TimedSelfEffectComponentConfig config;
        EXPECT_NO_THROW(config.CheckTimings("unit"));
        config.EffectPeriod = c.period;
        config.EffectDelay = c.delay;
        config.EffectDuration = c.duration;
        try {
            config.CheckTimings("unit");
            // Reached only when nothing was thrown. An exception of another type isn't caught here
            // and fails the test too.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.setting), std::string::npos) << error.what();
        }
    }
}

TEST(TimedSelfEffectConfig, RuleLoadRejectsACompanionTheRulesDoNotDescribe) {
    SelfEffectScene s;
    // Start adds the "companion" descriptor, without which even the accepted spellings would be
    // unknown.
    s.Start();
    for (const char* name : {"Companion", "companion"}) {
        s.config->SpawnedEntityType = name;
        EXPECT_NO_THROW(s.config->CheckSpawnedType(*s.w.lookup, "unit"));
    }
    for (const char* name : {"stranger", ""}) {
        SCOPED_TRACE(name);
        s.config->SpawnedEntityType = name;
        try {
            s.config->CheckSpawnedType(*s.w.lookup, "unit");
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("SpawnedEntityType"), std::string::npos) << error.what();
        }
    }
}

TEST(TimedSelfEffect, TwoWorldsRunningAlikeHashAlikeAndTheUsedFlagCounts) {
    SelfEffectScene a, b;
    a.Start();
    b.Start();
    a.Tick();
    b.Tick();
    // Asserted first, because a later difference means something only if both worlds began equal.
    ASSERT_EQ(a.w.World().SyncHash(), b.w.World().SyncHash());
    a.Component().SetUsed(true);
    EXPECT_NE(a.w.World().SyncHash(), b.w.World().SyncHash());
    // Puts the flag back before both effects are queued; left set, it would keep the two worlds
    // apart.
    a.Component().SetUsed(false);
    a.InPlace();
    b.InPlace();
    // Three of five ticks leave both effects half way, so the hashes are compared while the
    // actions are still running.
    a.Tick(3);
    b.Tick(3);
    EXPECT_EQ(a.w.World().SyncHash(), b.w.World().SyncHash());
}

} // namespace
} // namespace Veltor::Tesk::Testing
