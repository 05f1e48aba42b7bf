/*
 * Runs the two attack styles, charged strikes and holding a target, against a victim within weapon
 * range, and checks their actions, shots, notices, sounds and sync hashes. StrikeScene builds the
 * world: Build takes the attack config, Attack asks the component for an action and queues it, and
 * Tick lets that action and the component work together. Charges, held ticks and the fired note
 * live on the components, so tests read them there, while the action's state tells whether the
 * attack goes on.
 */
#include "Veltor.Mods.Tesk/Rules/Combat/HoldTargetAction.h"
#include "Veltor.Mods.Tesk/Rules/Combat/HoldingAttackComponent.h"
#include "Veltor.Mods.Tesk/Rules/Combat/HoldingAttackComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/Combat/RepeatedStrikeAction.h"
#include "Veltor.Mods.Tesk/Rules/Combat/StrikeAction.h"
#include "Veltor.Mods.Tesk/Rules/Combat/StrikeListener.h"
#include "Veltor.Mods.Tesk/Rules/Combat/StrikingAttackComponent.h"
#include "Veltor.Mods.Tesk/Rules/Combat/StrikingAttackComponentConfig.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/TargetPriorityRuleConfig.h"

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

// The frame of every strike notice the entity hears.
class StrikeLog final : public Object, public StrikeListener {
public:
    // Takes the address of a world pointer because the log's maker is set up before the world
    // exists. That pointer has to be filled in before the first strike notice, which dereferences
    // it.
    explicit StrikeLog(const SimulationWorld* const* world) : world_(world) {}
    void StrikeCharging(SimEntity&, const CommandTarget&) override { Frames.push_back((*world_)->FrameNumber()); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<StrikeLog>("StrikeTestLog").Interface<StrikeListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<int32_t> Frames;

private:
    const SimulationWorld* const* world_;
};

const Int3Position StrikerAt(1536, 1536, 0);
// 3072 is three cells of 1024, inside the weapon's range of five.
const Int3Position StrikeVictimAt(1536 + 3072, 1536, 0);

// A striker (or holder) with one weapon of five cells and a strike log, and
// a victim three cells east; extras as given.
struct StrikeScene {
    // Short timings let a whole cycle, reload included, fit into a few dozen ticks. A test can
    // still change the config until it passes it to Build.
    StrikeScene() {
        strike->MaxCharges = 2;
        strike->ReloadDelay = 10;
        strike->ChargeDelay = 2;
        strike->StrikeInterval = 1;
        strike->StrikeSound = "zap.wav";
    }
    void Build(std::shared_ptr<ComponentConfig> attack, std::vector<std::shared_ptr<ComponentConfig>> extra = {}) {
        std::vector<std::shared_ptr<ComponentConfig>> parts{MountOf(HittingWeapon(5, 1)), std::move(attack)};
        // The log keeps this address and not the value, which is still null here. The scene
        // therefore has to stay where it is in memory once built.
        const SimulationWorld* const* world = &worldPointer;
        parts.push_back(Made([world] { return std::make_unique<StrikeLog>(world); }));
        parts.push_back(Made([] { return std::make_unique<AttackRecorder>(); }));
        for (auto& e : extra) parts.push_back(std::move(e));
        AddArmedKind(w, "striker", StrikerAt, std::move(parts));
        AddArmedKind(w, "victim", StrikeVictimAt, {}, 100000);
        w.Start();
        // Starting creates the world, so the pointer, the local participant and the two entities
        // can be fetched only afterwards.
        worldPointer = &w.World();
        w.World().SetLocalParticipant(w.viewer);
        striker = w.Described("striker", w.viewer);
        victim = w.Described("victim", w.enemy);
    }
    CommandTarget Victim() const { return CommandTarget::Entity(victim->shared_from_this()); }
    StrikeLog& Log() const { return striker->Get<StrikeLog>(); }
    size_t Shots() const { return striker->Get<AttackRecorder>().Shots.size(); }
    // Works for both attack components, as each offers GetAttackAction. The action does nothing
    // until the next tick; the returned pointer lets a test follow its state even after the entity
    // has finished with it.
    template <class C>
    std::shared_ptr<EntityAction> Attack(C& component, bool forced = false,
                                         std::optional<ArgbColor> colour = std::nullopt) {
        auto action =
            component.GetAttackAction(*striker, Common::AttackSource::Command, Victim(), false, forced, colour);
        striker->QueueAction(false, action);
        return action;
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) w.World().Tick();
    }

    std::shared_ptr<StrikingAttackComponentConfig> strike = std::make_shared<StrikingAttackComponentConfig>();
    RulesWorld w;
    const SimulationWorld* worldPointer = nullptr;
    SimEntity* striker = nullptr;
    SimEntity* victim = nullptr;
};

TEST(StrikingAttack, ChargesStrikesUntilEmptyThenWaitsAndStartsANewCycleWithItsSound) {
    HeardSounds sounds{"zap.wav"};
    StrikeScene s;
    s.Build(s.strike);
    auto& striking = s.striker->Get<StrikingAttackComponent>();
    auto action = s.Attack(striking);
    const int32_t start = s.w.World().FrameNumber();
    // The first tick starts the charging, which gives the notice and the sound. No charge is spent
    // yet, because the strike waits for the charge delay.
    s.Tick();
    ASSERT_EQ(s.Log().Frames.size(), 1u);
    EXPECT_EQ(sounds.Count(), 1u);
    EXPECT_EQ(striking.Charges(), 2);
    // Two strikes one interval apart, after the charge delay.
    s.Tick(8);
    EXPECT_EQ(striking.Charges(), 0);
    EXPECT_EQ(s.Shots(), 2u);
    // Still one notice after two strikes: it belongs to the cycle, not to each strike.
    EXPECT_EQ(s.Log().Frames.size(), 1u);
    // Without charges the action waits with no child.
    EXPECT_NE(action->State(), EntityActionState::Done);
    EXPECT_EQ(action->ChildAction(), nullptr);
    EXPECT_EQ(sounds.Count(), 1u);
    // A charge comes back ten ticks after the latest strike: a new cycle
    // with its notice and its sound.
    for (int i = 0; i < 20 && s.Log().Frames.size() < 2; ++i) s.Tick();
    ASSERT_EQ(s.Log().Frames.size(), 2u);
    EXPECT_EQ(sounds.Count(), 2u);
    EXPECT_GT(s.Log().Frames[1] - start, 10);
    s.Tick(4);
    // Two strikes from the first cycle and one from the second: the new cycle starts as soon as
    // one charge is back and does not wait for both.
    EXPECT_EQ(s.Shots(), 3u);
    EXPECT_EQ(striking.Charges(), 0);
}

TEST(StrikingAttack, TheCycleEndsOnceTheTargetCannotBeStruck) {
    StrikeScene s;
    s.Build(s.strike);
    auto& striking = s.striker->Get<StrikingAttackComponent>();
    auto action = s.Attack(striking);
    // Long enough to begin charging but too short for a strike, so the victim goes while the
    // charge delay is still being served and no shot may follow.
    s.Tick(2);
    s.w.World().RemoveEntity(*s.victim);
    s.Tick(4);
    EXPECT_EQ(action->State(), EntityActionState::Done);
    EXPECT_EQ(s.Shots(), 0u);
}

TEST(StrikingAttack, AFallingTargetingLevelCancelsAnUnforcedStrikeTheRulesNoLongerAccept) {
    struct Case {
        const char* what;
        bool forced, accepted;
        int32_t from, to;
        bool cancelled;
    };
    // Each of the first three cases lacks one condition for cancelling: the level has to fall, the
    // attack has to be unforced, and the priority rule has to refuse the target. Only the last
    // case meets all three.
    for (const Case& c :
         {Case{"rising", false, false, 1, 3, false}, Case{"forced", true, false, 3, 1, false},
          Case{"still accepted", false, true, 3, 2, false}, Case{"refused", false, false, 3, 2, true}}) {
        SCOPED_TRACE(c.what);
        StrikeScene s;
        auto targeting = std::make_shared<Common::AutoTargetConfig>();
        targeting->FinishLoading();
        auto priority = std::make_shared<Common::TargetPriorityRuleConfig>();
        // The victim counts as a ground target here, so a rule that lists only water refuses it.
        priority->ValidTargetTypes = c.accepted ? TargetTypeSet{"Ground"} : TargetTypeSet{"Water"};
        s.Build(s.strike, {priority, targeting});
        auto action = s.Attack(s.striker->Get<StrikingAttackComponent>(), c.forced);
        s.Tick();
        // The component hands out a general action pointer; the cast reaches StanceChanged, which
        // is called directly so that both levels can be chosen freely.
        auto& repeated = static_cast<RepeatedStrikeAction&>(*action);
        repeated.StanceChanged(*s.striker, s.striker->Get<Common::AutoTargetComponent>(), c.from, c.to);
        // No tick follows the call, so a cancelled action is still winding down and not yet done.
        EXPECT_EQ(action->State() == EntityActionState::Canceling, c.cancelled);
    }
}

TEST(StrikingAttack, TargetLinesShowOnlyWithAColour) {
    StrikeScene s;
    s.Build(s.strike);
    for (const std::optional<ArgbColor> colour : {std::optional<ArgbColor>(), std::optional(ArgbColor(0xFF00FF00))}) {
        // The lines are read straight after queueing, without a tick, so they depend on the
        // action's target and colour and not on its progress.
        auto strike = s.Attack(s.striker->Get<StrikingAttackComponent>(), false, colour);
        const std::vector<Common::TargetLineNode> lines = LinesOf(strike, *s.striker);
        ASSERT_EQ(lines.size(), colour ? 1u : 0u);
        if (colour) {
            EXPECT_EQ(lines[0].Colour, *colour);
            EXPECT_EQ(lines[0].Target.TargetEntity().get(), s.victim);
        }
    }
}

TEST(StrikingAttack, TwoWorldsStrikingAlikeHashAlikeAndTheChargesCount) {
    StrikeScene a, b;
    a.Build(a.strike);
    b.Build(b.strike);
    a.Attack(a.striker->Get<StrikingAttackComponent>());
    b.Attack(b.striker->Get<StrikingAttackComponent>());
    for (int i = 0; i < 30; ++i) {
        a.Tick();
        b.Tick();
        // Compared after each tick, so the first tick on which the worlds part is the one
        // reported.
        ASSERT_EQ(a.w.World().SyncHash(), b.w.World().SyncHash()) << "tick " << i + 1;
    }
    // More than the two initial charges were used, so the compared stretch includes a reload.
    EXPECT_GT(a.Shots(), 2u);
    // Both counts are set outright, so they differ whatever the 30 ticks left behind.
    a.striker->Get<StrikingAttackComponent>().SetCharges(1);
    b.striker->Get<StrikingAttackComponent>().SetCharges(0);
    EXPECT_NE(a.w.World().SyncHash(), b.w.World().SyncHash());
}

TEST(HoldingAttack, TheHashSeesTheHeldTicksAndTheFiredNote) {
    struct Case {
        const char* name;
        void (*change)(HoldingAttackComponent&);
    };
    // Each change starts from the component's own value, adding one or flipping it, so it cannot
    // happen to leave the state as it was.
    for (const Case& c : {Case{"held ticks", [](HoldingAttackComponent& h) { h.SetHeldTicks(h.HeldTicks() + 1); }},
                          Case{"fired note", [](HoldingAttackComponent& h) { h.SetHasFired(!h.HasFired()); }}}) {
        SCOPED_TRACE(c.name);
        StrikeScene a, b;
        a.Build(std::make_shared<HoldingAttackComponentConfig>());
        b.Build(std::make_shared<HoldingAttackComponentConfig>());
        a.Tick(2);
        b.Tick(2);
        ASSERT_EQ(a.w.World().SyncHash(), b.w.World().SyncHash());
        c.change(b.striker->Get<HoldingAttackComponent>());
        EXPECT_NE(a.w.World().SyncHash(), b.w.World().SyncHash());
    }
}

TEST(StrikingAttackConfig, RuleLoadRejectsImpossibleTimingsNamingTheSetting) {
    struct Case {
        const char* setting;
        void (*set)(StrikingAttackComponentConfig&);
    };
    for (const Case& c : {Case{"MaxCharges", [](StrikingAttackComponentConfig& k) { k.MaxCharges = 0; }},
                          Case{"ReloadDelay", [](StrikingAttackComponentConfig& k) { k.ReloadDelay = -1; }},
                          Case{"ChargeDelay", [](StrikingAttackComponentConfig& k) { k.ChargeDelay = -1; }},
                          Case{"StrikeInterval", [](StrikingAttackComponentConfig& k) { k.StrikeInterval = -2; }}}) {
        StrikingAttackComponentConfig config;
        // The defaults pass first, so the later refusal can come only from the one setting
        // changed.
        EXPECT_NO_THROW(config.CheckTimings("tesla"));
        c.set(config);
        try {
            config.CheckTimings("tesla");
            ADD_FAILURE() << c.setting << " was accepted";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.setting), std::string::npos) << error.what();
            // The message has to carry the descriptor name passed in as well as the setting, so a
            // rules author can find the entry.
            EXPECT_NE(std::string(error.what()).find("tesla"), std::string::npos) << error.what();
        }
    }
}

TEST(HoldingAttack, TheActionHandsItsTargetOverAndTheComponentFires) {
    StrikeScene s;
    s.Build(std::make_shared<HoldingAttackComponentConfig>());
    auto& holder = s.striker->Get<HoldingAttackComponent>();
    auto action = s.Attack(holder, false, ArgbColor(0xFFFF0000));
    s.Tick();
    // The action only passes the target on; the shots counted further down are fired by the
    // component.
    auto& hold = static_cast<HoldTargetAction&>(*action);
    EXPECT_TRUE(hold.Started());
    EXPECT_EQ(holder.CurrentTarget().TargetEntity().get(), s.victim);
    EXPECT_EQ(LinesOf(action, *s.striker).size(), 1u);
    s.Tick(3);
    EXPECT_GT(s.Shots(), 0u);
    EXPECT_TRUE(holder.HasFired());
    EXPECT_GT(holder.HeldTicks(), 0);
    // A fresh assignment starts the count and the note over.
    holder.Assign(s.Victim());
    EXPECT_EQ(holder.HeldTicks(), 0);
    EXPECT_FALSE(holder.HasFired());
    // Once the component has dropped the target, the action ends and the
    // component holds nothing.
    holder.SetCurrentTarget(CommandTarget::None);
    s.Tick();
    EXPECT_EQ(action->State(), EntityActionState::Done);
    EXPECT_EQ(holder.CurrentTarget().Kind(), TargetKind::None);
}

TEST(HoldingAttack, ADisabledHolderWaitsWithoutTakingTheTarget) {
    StrikeScene s;
    auto config = std::make_shared<HoldingAttackComponentConfig>();
    config->Condition = std::make_shared<FlagExpression>("armed");
    // Evaluated by hand before Build, so that the holder starts out disabled while the flag is
    // missing.
    config->EvaluateDefaultConditions();
    s.Build(config);
    auto& holder = s.striker->Get<HoldingAttackComponent>();
    ASSERT_TRUE(holder.IsDisabled());
    auto action = s.Attack(holder);
    s.Tick(3);
    EXPECT_NE(action->State(), EntityActionState::Done);
    // A disabled holder keeps the action waiting: it is neither started nor done, so the order is
    // not lost.
    EXPECT_FALSE(static_cast<HoldTargetAction&>(*action).Started());
    EXPECT_EQ(holder.CurrentTarget().Kind(), TargetKind::None);
    EXPECT_EQ(s.Shots(), 0u);
    // The same action, still queued, starts on the next tick without being ordered again.
    s.striker->GrantFlag("armed");
    s.Tick();
    EXPECT_TRUE(static_cast<HoldTargetAction&>(*action).Started());
    EXPECT_EQ(holder.CurrentTarget().TargetEntity().get(), s.victim);
    // A target gone ends the action.
    s.w.World().RemoveEntity(*s.victim);
    s.Tick();
    EXPECT_EQ(action->State(), EntityActionState::Done);
}

} // namespace
} // namespace Veltor::Tesk::Testing
