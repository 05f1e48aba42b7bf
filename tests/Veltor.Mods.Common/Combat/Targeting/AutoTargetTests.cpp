/*
 * Exercises automatic targeting by building a small world in which one attacker scans for victims,
 * changes stance and answers hits. A scene first collects descriptions through Build and Victim.
 * Starting it then creates the attacker and the victims, so descriptions must be complete before
 * the start. After that the tests drive the targeting component with Scan, SetStance, Hit or
 * IdleTick and read the outcome from its stance, from the attacker's current action or from the
 * flags. The configuration is shared between test and attacker, which lets a test change a setting
 * while the scene is already running.
 */
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetInterfaces.h"
#include "Veltor.Mods.Common/Combat/Targeting/StartStanceValue.h"
#include "Veltor.Mods.Common/Combat/Targeting/TargetPriorityRule.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"

#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

#include "../AttackWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace AutoTargetTests {

using namespace Testing;

// Hears every stance change of its entity.
class StanceLog final : public Object, public StanceChangeListener {
public:
    void StanceChanged(SimEntity&, AutoTargetComponent&, int32_t oldStance, int32_t newStance) override {
        Changes.push_back({oldStance, newStance});
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<StanceLog>("StanceLog").Interface<StanceChangeListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // Pairs of old and new stance in the order heard, so a test can check the whole history at
    // once.
    std::vector<std::pair<int32_t, int32_t>> Changes;
};

// An errand that hears stance changes while it runs.
class ListeningErrand final : public EntityAction, public StanceChangeListener {
public:
    void StanceChanged(SimEntity&, AutoTargetComponent&, int32_t, int32_t newStance) override {
        Heard.push_back(newStance);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<ListeningErrand>("ListeningErrand")
                                          .Base<EntityAction>()
                                          .Interface<StanceChangeListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<int32_t> Heard;

protected:
    // Reports done only when canceling, so the errand stays in the action chain for as long as a
    // test needs it.
    bool Tick(SimEntity&) override { return IsCanceling(); }
};

// Refuses every attacker, so a victim carrying it can be hostile, visible and in range and still
// has to be passed over.
class Refuser final : public Object, public AutoTargetRefusal {
public:
    bool RefusesAutoTargeting(const SimEntity&, const SimEntity&) const override { return true; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Refuser>("Refuser").Interface<AutoTargetRefusal>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A mover that never gets anywhere: enough for the targeting to know it may move.
class StillMover final : public Object, public EntityMover {
public:
    std::shared_ptr<EntityAction> MoveWithinRange(SimEntity&, const CommandTarget&, WorldLength, WorldLength,
                                                  std::optional<Int3Position>, std::optional<ArgbColor>) override {
        return nullptr;
    }
    std::shared_ptr<EntityAction> MoveToTarget(SimEntity&, const CommandTarget&, std::optional<Int3Position>,
                                               std::optional<ArgbColor>) override {
        return nullptr;
    }
    std::shared_ptr<EntityAction> MoveIntoTarget(SimEntity&, const CommandTarget&) override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<StillMover>("StillMover").Interface<EntityMover>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The default types match every victim, because each one is also "Ground". An excluded type
// outweighs a valid one: a rule for {"Ground"} without {"Air"} does not apply to a victim that is
// both.
std::shared_ptr<TargetPriorityRuleConfig> Priority(int32_t priority, TargetTypeSet types = TargetTypeSet{"Ground"},
                                                   TargetTypeSet excluded = {}) {
    auto rule = std::make_shared<TargetPriorityRuleConfig>();
    rule->Priority = priority;
    rule->ValidTargetTypes = types;
    rule->ExcludedTargetTypes = excluded;
    return rule;
}

// Further types of a victim (every victim is "Ground" too).
std::vector<std::shared_ptr<ComponentConfig>> KindOf(const std::string& type) {
    // The type is captured by value because the factory runs later, when the entity is created,
    // and the referenced string may be gone by then.
    return {Made([type] { return std::make_unique<Kinds>(TargetTypeSet{type}); })};
}

// 1536 is one cell of 1024 plus half a cell, so entities stand in the middle of cells. East(2)
// gives x = 1536 + 2048 = 3584, exactly two cells from here.
const Int3Position Home(1536, 1536, 0);
Int3Position East(int32_t cells) { return Int3Position(1536 + cells * 1024, 1536, 0); }
Int3Position South(int32_t cells) { return Int3Position(1536, 1536 + cells * 1024, 0); }

// An attacker with automatic targeting and victims around it; a scene of
// its own per case where a table needs fresh ones.
class AutoTargetScene {
public:
    AutoTargetScene() : targeting_(std::make_shared<AutoTargetConfig>()) {}

    // The attacker at Home with one weapon of the range for each entry
    // (one attack component each) and the priorities given.
    void Build(std::vector<std::vector<int32_t>> weaponRanges,
               std::vector<std::shared_ptr<TargetPriorityRuleConfig>> priorities) {
        // Runs the load check on the settings made so far, so an invalid pair of scan delays would
        // throw here and not in the middle of a test.
        targeting_->FinishLoading();
        std::vector<std::shared_ptr<ComponentConfig>> parts;
        int32_t group = 0;
        for (const std::vector<int32_t>& ranges : weaponRanges) {
            auto attack = std::make_shared<FireAtConfig>();
            // Each entry gets a group name of its own, which ties its mounts to its attack
            // component. For {{5}, {5}} the first attack uses group0 and the second group1, each
            // with one weapon of range 5.
            attack->WeaponGroups = {fmt::format("group{}", group)};
            for (int32_t range : ranges) {
                auto mount = MountOf(HittingWeapon(range));
                mount->GroupName = attack->WeaponGroups[0];
                parts.push_back(mount);
            }
            attacks_.push_back(attack);
            parts.push_back(attack);
            ++group;
        }
        // The rules are added in the order given, which the test of sorting with ties depends on.
        for (auto& p : priorities) parts.push_back(p);
        parts.push_back(targeting_);
        parts.push_back(Made([] { return std::make_unique<StanceLog>(); }));
        parts.push_back(Made([] { return std::make_unique<TestFacing>(TurnAngle(0)); }));
        // Read only here, so withMover_ has to be set before Build.
        if (withMover_) parts.push_back(Made([] { return std::make_unique<StillMover>(); }));
        AddArmedKind(w_, "attacker", Home, std::move(parts));
    }
    // Needs Build first, since that is what describes "attacker". Until this has run attacker_ is
    // null, and the helpers that use it must not be called.
    void Start() {
        w_.Start();
        w_.World().SetLocalParticipant(w_.viewer);
        attacker_ = w_.Described("attacker", w_.viewer);
    }
    // A victim of the owner at the position, of the kind's types.
    void Victim(Int3Position at, ParticipantObject* owner = nullptr, const std::string& type = "Ground",
                bool refuses = false) {
        // The position belongs to the description, so each victim needs a separate one: victim0,
        // victim1 and so on.
        const std::string name = fmt::format("victim{}", victims_++);
        std::vector<std::shared_ptr<ComponentConfig>> parts = KindOf(type);
        if (refuses) parts.push_back(Made([] { return std::make_unique<Refuser>(); }));
        AddArmedKind(w_, name, at, std::move(parts));
        names_.push_back({name, owner});
    }
    // The result follows the order of the Victim calls, so v[0] is the first victim described.
    std::vector<SimEntity*> StartWithVictims() {
        Start();
        std::vector<SimEntity*> made;
        for (auto& [name, owner] : names_) made.push_back(w_.Described(name, owner == nullptr ? w_.enemy : owner));
        return made;
    }
    AutoTargetComponent& Targeting() const { return attacker_->Get<AutoTargetComponent>(); }
    SimEntity* Scan(bool allowMove = false, bool allowTurn = true) {
        // The last argument lets the scan run even while the pause of an earlier one lasts, so a
        // test can scan repeatedly without ticking in between.
        const CommandTarget t = Targeting().ScanForTarget(*attacker_, allowMove, allowTurn, true);
        return t.Kind() == TargetKind::Entity ? t.TargetEntity().get() : nullptr;
    }
    // Sends the stance as a command instead of calling ChangeStance, so the StanceChangeAllowed
    // setting has its say.
    void SetStance(int32_t stance) {
        CommandRecord command = CommandRecord::CreateBasic(std::string(CommandNames::SetTargetingStance),
                                                           attacker_->shared_from_this(), false);
        command.SetExtraData(static_cast<uint32_t>(stance));
        attacker_->DeliverCommand(command);
    }
    // Hands the event directly to the targeting component instead of going through the victim's
    // health, so amounts of zero or below can be tried as well.
    void Hit(SimEntity* by, int32_t amount) {
        DamageEvent event;
        event.Damage = DamageRecord(DamageKindSet(), amount);
        event.Attacker = by;
        Targeting().OnDamaged(*attacker_, event);
    }
    // The target of the attacker's current attack, if any.
    SimEntity* Attacked() const {
        // The cast gives null both for an idle attacker and for one busy with some other kind of
        // action.
        auto* action = dynamic_cast<FireAtAction*>(attacker_->CurrentAction().get());
        return action == nullptr ? nullptr : action->Target().TargetEntity().get();
    }

    std::shared_ptr<AutoTargetConfig> targeting_;
    bool withMover_ = false;
    std::vector<std::shared_ptr<FireAtConfig>> attacks_;
    // Name and owner of each described victim, waiting for StartWithVictims to create them.
    std::vector<std::pair<std::string, ParticipantObject*>> names_;
    int32_t victims_ = 0;
    RulesWorld w_;
    SimEntity* attacker_ = nullptr;
};

// GoogleTest makes a new fixture for each test, so every test starts with an unbuilt scene and can
// use its members directly.
class AutoTargetTest : public ::testing::Test, public AutoTargetScene {};

// A flag missing from the table counts as level 0, so tests need not tell a revoked flag from one
// that was never granted.
int32_t Level(const SimEntity& entity, const std::string& flag) {
    const int32_t* level = entity.FlagLevels().Find(flag);
    return level == nullptr ? 0 : *level;
}

TEST(AutoTargetConfig, AMaximumScanDelayBelowTheMinimumIsRefusedAtLoad) {
    AutoTargetConfig config;
    config.MinScanDelay = 5;
    // Equal bounds are still valid; only a maximum that is really lower is refused.
    config.MaxScanDelay = 5;
    EXPECT_NO_THROW(config.FinishLoading());
    config.MaxScanDelay = 4;
    try {
        config.FinishLoading();
        ADD_FAILURE() << "4 below 5 was accepted";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("MaxScanDelay is 4"), std::string::npos) << error.what();
    }
}

TEST_F(AutoTargetTest, ThePauseAfterAScanIsDrawnFromTheMinimumToBelowTheMaximum) {
    Build({{3}}, {Priority(1)});
    Start();
    std::set<int32_t> seen;
    // If the five values are equally likely, 200 draws miss one of them with a chance of about 5 ×
    // 0.8^200, so the comparison of the whole set is dependable.
    for (int i = 0; i < 200; ++i) {
        // The last argument is false here so that the pause is respected, unlike in the Scan
        // helper.
        Targeting().ScanForTarget(*attacker_, false, true, false);
        const int32_t delay = Targeting().ScanDelay();
        ASSERT_GE(delay, 3);
        ASSERT_LE(delay, 7);
        seen.insert(delay);
        // A scan within the pause does nothing and leaves it alone.
        Targeting().ScanForTarget(*attacker_, false, true, false);
        ASSERT_EQ(Targeting().ScanDelay(), delay);
        while (Targeting().ScanDelay() > 0) Targeting().Tick(*attacker_);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{3, 4, 5, 6, 7}));
}

TEST_F(AutoTargetTest, TheScanRadiusIsTheCellsOrTheAttackRange) {
    struct Case {
        int32_t radiusCells;
        bool findsFar; // a victim 4 cells away with weapons of range 2 (allowMove)
    };
    // The victim is 4 cells away: 5 cells reach it and 3 do not. With 0 or -1 neither an empty
    // radius nor the weapon range of 2 gets that far.
    for (Case c : {Case{5, true}, Case{3, false}, Case{0, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.radiusCells);
        AutoTargetScene t;
        t.targeting_->ScanRadiusCells = c.radiusCells;
        t.Build({{2}}, {Priority(1)});
        t.Victim(East(4));
        SimEntity* far = t.StartWithVictims()[0];
        // Moving has to be allowed, or the weapon range of 2 would rule the victim out even at a
        // radius of 5.
        EXPECT_EQ(t.Scan(true), c.findsFar ? far : nullptr);
    }
}

TEST_F(AutoTargetTest, TheHighestPriorityWinsThenTheNearest) {
    // The third victim is both "Ground" and "Water", so both rules fit it and the higher value, 5,
    // has to count.
    Build({{5}}, {Priority(1, {"Ground"}), Priority(5, {"Water"})});
    Victim(East(3));
    Victim(South(2));
    Victim(East(4), nullptr, "Water");
    std::vector<SimEntity*> v = StartWithVictims();
    // The farthest, of the higher priority, beats both.
    EXPECT_EQ(Scan(), v[2]);
}

TEST_F(AutoTargetTest, OfEqualPrioritiesTheNearerIsChosenAndALowerOneNeverTakes) {
    // "Air" is only worth 0: however near, it never beats a plain Ground victim.
    Build({{5}}, {Priority(2, {"Ground"}, {"Air"}), Priority(0, {"Air"})});
    // The farther of the two plain victims is described first, so being first is not enough to be
    // chosen.
    Victim(East(3));
    Victim(South(2));
    Victim(East(1), nullptr, "Air");
    std::vector<SimEntity*> v = StartWithVictims();
    EXPECT_EQ(Scan(), v[1]);
}

TEST_F(AutoTargetTest, WithoutMovingOnlyTargetsInWeaponRangeCount) {
    Build({{2}}, {Priority(1)});
    // The radius covers the victim at 4 cells while the weapon reaches only 2, which leaves
    // allowMove to decide.
    targeting_->ScanRadiusCells = 5;
    Victim(East(4));
    SimEntity* far = StartWithVictims()[0];
    EXPECT_EQ(Scan(false), nullptr);
    EXPECT_EQ(Scan(true), far);
}

TEST_F(AutoTargetTest, AComponentWithoutUnforcedRelationsIsSkippedAndTheNextTries) {
    Build({{5}, {5}}, {Priority(1)});
    Victim(East(2));
    SimEntity* victim = StartWithVictims()[0];
    // Both components reach; with the first one's weapon unable to fire
    // unforced, the second one still finds the victim.
    WeaponMount& first = *attacker_->All<WeaponMount>().begin();
    // A mask of 0 leaves no relation the weapon may fire at unforced. Only the first mount's
    // configuration is changed; the second attack keeps its weapon as it was.
    const_cast<WeaponMountConfig&>(first.MountConfig()).NormalRelationMask = 0;
    EXPECT_EQ(Scan(), victim);
}

TEST_F(AutoTargetTest, RefusedHiddenAndFriendlyCandidatesAreLeftOut) {
    Build({{5}}, {Priority(1)});
    Victim(East(1));
    Victim(East(2));
    Victim(East(3));
    // As near as the first victim, so distance alone would not keep it from being chosen.
    Victim(South(1), nullptr, "Ground", true);
    std::vector<SimEntity*> v = StartWithVictims();
    EXPECT_TRUE(AutoTargetComponent::IsTargetingRefused(*attacker_, *v[3]));
    ASSERT_EQ(Scan(), v[0]);
    // From here the nearest remaining candidate is taken away step by step: hiding the one at 1
    // cell leaves the one at 2, and giving that to an ally leaves the one at 3.
    v[0]->Get<Spot>().visible = false;
    EXPECT_EQ(Scan(), v[1]);
    v[1]->ChangeOwner(w_.ally);
    EXPECT_EQ(Scan(), v[2]);
    EXPECT_FALSE(AutoTargetComponent::IsTargetingRefused(*attacker_, *v[2]));
}

TEST_F(AutoTargetTest, StancesComeFromTheOwnerTheStartValueAndTheCommand) {
    targeting_->GuardFlag = "guarding";
    targeting_->AggressiveFlag = "charging";
    Build({{3}}, {Priority(1)});
    Start();
    // Built before it had an owner: the computer's stance; an owner change
    // gives the human one.
    EXPECT_EQ(Targeting().Stance(), 3);
    // The enemy gets the computer's stance too, so nothing changes and the log below begins only
    // with {3, 2}.
    attacker_->ChangeOwner(w_.enemy);
    EXPECT_EQ(Targeting().Stance(), 3);
    attacker_->ChangeOwner(w_.viewer);
    EXPECT_EQ(Targeting().Stance(), 2);
    EXPECT_EQ(Level(*attacker_, "guarding"), 1);
    SetStance(0);
    EXPECT_EQ(Targeting().Stance(), 0);
    EXPECT_EQ(Targeting().PredictedStance(), 0);
    EXPECT_EQ(Level(*attacker_, "guarding"), 0);
    SetStance(7); // stored as sent
    EXPECT_EQ(Targeting().Stance(), 7);
    // Repeating the current stance is no change and must add no entry to the log.
    SetStance(7);
    EXPECT_EQ(attacker_->Get<StanceLog>().Changes, (std::vector<std::pair<int32_t, int32_t>>{{3, 2}, {2, 0}, {0, 7}}));
    // Without an owner to judge there is no match, even though the type fits the rule.
    EXPECT_FALSE(Targeting().AnyPriorityAccepts(*attacker_, nullptr, TargetTypeSet{"Ground"}));
    EXPECT_TRUE(Targeting().AnyPriorityAccepts(*attacker_, w_.enemy, TargetTypeSet{"Ground"}));
    EXPECT_FALSE(Targeting().AnyPriorityAccepts(*attacker_, w_.enemy, TargetTypeSet{"Air"}));
    // The same owner and type were accepted at stance 7, so the refusal at 1 comes from the stance
    // alone.
    SetStance(1);
    EXPECT_FALSE(Targeting().AnyPriorityAccepts(*attacker_, w_.enemy, TargetTypeSet{"Ground"}));

    // Changed on the running scene: the component reads the shared configuration when the command
    // arrives, and the stance stays at 1.
    targeting_->StanceChangeAllowed = false;
    SetStance(3);
    EXPECT_EQ(Targeting().Stance(), 1);
}

TEST_F(AutoTargetTest, TheActionsOfTheChainHearStanceChanges) {
    Build({{3}}, {Priority(1)});
    Start();
    auto first = std::make_shared<ListeningErrand>();
    auto second = std::make_shared<ListeningErrand>();
    attacker_->QueueAction(false, first);
    // Queued behind the first and not yet started, yet it has to hear the change as well.
    attacker_->QueueAction(true, second);
    Targeting().ChangeStance(*attacker_, 1);
    // The stance is already 1, so neither errand may hear it a second time.
    Targeting().ChangeStance(*attacker_, 1);
    EXPECT_EQ(first->Heard, (std::vector<int32_t>{1}));
    EXPECT_EQ(second->Heard, (std::vector<int32_t>{1}));
}

TEST_F(AutoTargetTest, AStartValueNamesTheStance) {
    Build({{3}}, {Priority(1)});
    // Starts the world without the scene's own Start, which would create the attacker without a
    // start value. attacker_ therefore stays null in this test.
    w_.Start();
    TypeIndexedSet inits;
    inits.Add(std::make_shared<StartStanceValue>("", 1));
    auto e = w_.World().CreateEntityInWorld("attacker", inits);
    EXPECT_EQ(e->Get<AutoTargetComponent>().Stance(), 1);
}

TEST_F(AutoTargetTest, AnIdleEntityInGuardAttacksWhatItFinds) {
    Build({{3}}, {Priority(1)});
    Victim(East(2));
    SimEntity* victim = StartWithVictims()[0];
    SetStance(1);
    Targeting().IdleTick(*attacker_);
    EXPECT_EQ(Attacked(), nullptr);
    SetStance(2);
    Targeting().IdleTick(*attacker_);
    EXPECT_EQ(Attacked(), victim);
}

// Has a suite name of its own because GoogleTest does not allow TEST and TEST_F in the same suite.
TEST(AutoTargetRetaliation, NeedsStanceSightAndHarm) {
    struct Case {
        int32_t stance;
        int32_t amount;
        bool visible;
        bool mover;
        bool strikesBack;
    };
    // Stance 0 never answers, and a negative amount is no harm while zero still counts. An unseen
    // foe is answered only at stance 3 and only with a mover.
    for (Case c : {Case{0, 10, true, false, false}, Case{1, 10, true, false, true}, Case{1, -10, true, false, false},
                   Case{2, 10, false, true, false}, Case{3, 10, false, false, false}, Case{3, 10, false, true, true},
                   Case{3, 0, true, true, true}}) {
        SCOPED_TRACE(::testing::Message() << c.stance << " " << c.amount << " " << c.visible << " " << c.mover);
        AutoTargetScene t;
        t.withMover_ = c.mover;
        t.Build({{3}}, {Priority(1)});
        t.Victim(East(2));
        SimEntity* foe = t.StartWithVictims()[0];
        t.SetStance(c.stance);
        foe->Get<Spot>().visible = c.visible;
        t.Hit(foe, c.amount);
        EXPECT_EQ(t.Attacked(), c.strikesBack ? foe : nullptr);
        // The aggressor is remembered only when the attacker strikes back, so an ignored hit
        // leaves no trace.
        EXPECT_EQ(t.Targeting().LastAggressor(), c.strikesBack ? foe : nullptr);
    }
}

TEST_F(AutoTargetTest, PrioritiesAreSortedHighestFirstKeepingComponentOrderOnTies) {
    // a and c are equal in content; comparing pointers is what shows that a, added first, stays
    // ahead of c.
    auto a = Priority(2), b = Priority(7), c = Priority(2), d = Priority(-1);
    Build({{3}}, {a, b, c, d});
    Start();
    EXPECT_EQ(Targeting().ActivePriorities(),
              (std::vector<const TargetPriorityRuleConfig*>{b.get(), a.get(), c.get(), d.get()}));
}

TEST(AutoTargetConfig, TheEditorOptionChoosesTheStartStanceOfItsOwnConfiguration) {
    AutoTargetConfig config;
    config.InstanceName = "turret";
    config.EditorDisplayOrder = 7;
    AutoTargetConfig other;
    other.InstanceName = "hull";
    const std::vector<EditorDropDownOption> options = config.EditorOptions();
    ASSERT_EQ(options.size(), 1U);
    const EditorDropDownOption& option = options[0];
    EXPECT_EQ(option.Label, AutoTargetConfig::EditorLabel);
    EXPECT_EQ(option.DisplayOrder, 7);
    ASSERT_EQ(option.DisplayNames.size(), 4U);
    EXPECT_EQ(option.DisplayNames[3], (std::pair<int32_t, std::string>{3, "Aggressive"}));

    EntityInitValues entity("tank");
    EXPECT_EQ(option.Choices(entity), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(option.CurrentChoice(entity), std::nullopt);
    // A value for the other configuration, which neither the reads nor the changes of "turret" may
    // touch.
    entity.Add(std::make_shared<StartStanceValue>("hull", 0));
    option.ChoiceChanged(entity, 1);
    // The second change has to replace the value of the first, which is why two values are counted
    // below and not three.
    option.ChoiceChanged(entity, 3);
    EXPECT_EQ(option.CurrentChoice(entity), 3);
    EXPECT_EQ(entity.GetAll<StartStanceValue>().size(), 2U); // one each
    EXPECT_EQ(other.EditorOptions()[0].CurrentChoice(entity), 0);
}

} // namespace AutoTargetTests
} // namespace Veltor::Common
