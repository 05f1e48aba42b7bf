/*
 * Checks what an attack component answers about ranges, weapons, facing, cursors and commands, and
 * what its commands set in motion. After a check of the config alone, the tests share a fixture
 * whose attacker faces a victim three cells east; Build must run before the entities are used.
 * Tests then grant flags or edit the shared config and ask again, since the component reads that
 * config live. Orders enter through Deliver and show up as queued actions, recorded lines and
 * damage, while the rule objects are queried directly the way pointer input would.
 */
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackTargetRule.h"
#include "Veltor.Mods.Common/Movement/CellEntryCheck.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayer.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

#include "../AttackWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace AttackComponentTests {

using namespace Testing;

TEST(AttackComponentConfig, AimToleranceIsAtMostHalfATurn) {
    FireAtConfig config;
    config.AimTolerance = TurnAngle(512);
    EXPECT_NO_THROW(config.CheckAimTolerance());
    config.AimTolerance = TurnAngle(513);
    // Written out instead of using a throw expectation so that the message can be inspected: it
    // has to name the limit, 512. Another type of exception would not be caught here and would
    // fail the test.
    try {
        config.CheckAimTolerance();
        ADD_FAILURE() << "513 was accepted";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("512"), std::string::npos) << error.what();
    }
}

// Walks the component's lazy sequence once and keeps shared pointers, so the rules can be used
// after the sequence is gone. A disabled component gives an empty list.
std::vector<std::shared_ptr<CommandTargetRule>> RulesOf(AttackComponent& attack) {
    std::vector<std::shared_ptr<CommandTargetRule>> rules;
    for (const std::shared_ptr<CommandTargetRule>& rule : attack.CommandRules()) rules.push_back(rule);
    return rules;
}

const Int3Position AttackerAt(1536, 1536, 0);
// At x = 4608 = 4 * 1024 + 512 the victim stands in the middle of cell (4, 1), the cell that the
// frozen-image tests below uncover.
const Int3Position VictimAt(1536 + 3072, 1536, 0);

class AttackTest : public ::testing::Test {
protected:
    AttackTest() : config_(std::make_shared<FireAtConfig>()) {}

    // The attacker (the mounts, its attack component, a recorder and a
    // facing) and a victim three cells east; extra victim parts as given.
    void Build(std::vector<std::shared_ptr<ComponentConfig>> mounts,
               std::vector<std::shared_ptr<ComponentConfig>> victimParts = {}) {
        // The mounts go first and keep their order, which lets tests refer to them by index
        // through Mounts().
        std::vector<std::shared_ptr<ComponentConfig>> parts = std::move(mounts);
        parts.push_back(config_);
        parts.push_back(Made([] { return std::make_unique<AttackRecorder>(); }));
        parts.push_back(Made([] { return std::make_unique<TestFacing>(TurnAngle(0)); }));
        AddArmedKind(w_, "attacker", AttackerAt, std::move(parts));
        AddArmedKind(w_, "victim", VictimAt, std::move(victimParts));
        w_.Start();
        w_.World().SetLocalParticipant(w_.viewer);
        attacker_ = w_.Described("attacker", w_.viewer);
        victim_ = w_.Described("victim", w_.enemy);
    }
    FireAtComponent& Attack() const { return attacker_->Get<FireAtComponent>(); }
    AttackRecorder& Recorder() const { return attacker_->Get<AttackRecorder>(); }
    CommandTarget Victim() const { return CommandTarget::Entity(victim_->shared_from_this()); }
    std::vector<WeaponMount*> Mounts() const {
        std::vector<WeaponMount*> mounts;
        for (WeaponMount& mount : attacker_->All<WeaponMount>()) mounts.push_back(&mount);
        return mounts;
    }
    CommandTarget Ground(Int3Position at) const { return CommandTarget::Position(at); }
    // The command acts at once: tests read the resulting queue without a tick in between. With
    // queued set, the attack is placed behind the current action instead of replacing it.
    void Deliver(std::string name, CommandTarget target, bool queued = false) {
        attacker_->DeliverCommand(
            CommandRecord::CreateWithTarget(std::move(name), attacker_->shared_from_this(), std::move(target), queued));
    }
    // Follows the chain from the current action through its successors and counts only attack
    // actions, so a waiting or errand action in between is passed over. An idle entity gives 0.
    int32_t QueuedAttacks() const {
        int32_t n = 0;
        for (std::shared_ptr<EntityAction> a = attacker_->CurrentAction(); a != nullptr; a = a->NextAction())
            if (dynamic_cast<FireAtAction*>(a.get()) != nullptr) ++n;
        return n;
    }

    // Created before Build so that conditions can be set in time. It stays shared with the
    // component afterwards, so a field changed in the middle of a test affects the next query.
    std::shared_ptr<FireAtConfig> config_;
    RulesWorld w_;
    SimEntity* attacker_ = nullptr;
    SimEntity* victim_ = nullptr;
};

// A weapon of that range in cells that only hits kinds of the given type.
std::shared_ptr<WeaponDefinition> WeaponFor(int32_t cells, TargetTypeSet types = TargetTypeSet{"Ground"}) {
    auto weapon = HittingWeapon(cells);
    weapon->validTargets = types;
    // The delay outlasts the few ticks a test runs, so an attack of three ticks produces a single
    // hit.
    weapon->ReloadDelay = 25;
    return weapon;
}

TEST_F(AttackTest, RangesCountPausedWeaponsOnlyWhenNoOtherReaches) {
    // The second argument of MountOf names the flag a mount needs to be enabled, the third the
    // flag that pauses it. "on" is never granted here, so the 9-cell mount stays disabled.
    auto paused = MountOf(WeaponFor(5), "", "pause");
    auto unpaused = MountOf(WeaponFor(3));
    unpaused->NormalRelationMask = 4;
    auto airOnly = MountOf(WeaponFor(4, TargetTypeSet{"Air"}));
    auto disabled = MountOf(WeaponFor(9), "on");
    disabled->NormalRelationMask = 2;
    Build({paused, unpaused, airOnly, disabled});
    attacker_->GrantFlag("pause");
    ASSERT_TRUE(Mounts()[0]->IsPaused());
    ASSERT_TRUE(Mounts()[3]->IsDisabled());
    FireAtComponent& attack = Attack();

    // The 4-cell weapon cannot hit a ground target, and the paused 5-cell one is passed over
    // because the unpaused 3-cell one can: 3 * 1024 = 3072.
    EXPECT_EQ(attack.MaximumRangeVersus(Victim()), WorldLength(3072));
    EXPECT_EQ(attack.MaximumRange(), WorldLength(4096)); // the usable mounts, whatever they can hit
    // The disabled mount's mask of 2 is missing from the result; the 4 comes from the unpaused
    // ground weapon.
    EXPECT_EQ(attack.CombinedWeaponFlags(), 1 | 4);
    EXPECT_TRUE(attack.CanReachTarget(Victim(), false));
}

TEST_F(AttackTest, PausedRangeCountsWhenTheUnpausedWeaponCannotHit) {
    auto paused = MountOf(WeaponFor(5), "", "pause");
    auto unpaused = MountOf(WeaponFor(3, TargetTypeSet{"Air"}));
    Build({paused, unpaused});
    attacker_->GrantFlag("pause");
    // The only unpaused weapon takes air targets, so the paused one decides and gives 5 * 1024 =
    // 5120. The minimum does not fall back to paused weapons in this way and stays 0.
    EXPECT_EQ(Attack().MaximumRangeVersus(Victim()), WorldLength(5120));
    EXPECT_EQ(Attack().MinimumRangeVersus(Victim()), WorldLength(0)); // only the paused one can hit
}

TEST_F(AttackTest, MinimumRangeOfOnlyPausedWeaponsIsZero) {
    auto weapon = WeaponFor(5);
    weapon->MinRange = WorldLength(700);
    Build({MountOf(weapon, "", "pause")});
    // Asked while the weapon is still ready, which shows that the later 0 comes from the pause and
    // not from a missing minimum.
    EXPECT_EQ(Attack().MinimumRange(), WorldLength(700));
    attacker_->GrantFlag("pause");
    EXPECT_EQ(Attack().MinimumRange(), WorldLength(0));
}

TEST_F(AttackTest, ADisabledComponentAnswersNoEverywhere) {
    // Set before Build, so the component starts out disabled. The flag is granted near the end of
    // the test to show the same component coming to life.
    config_->Condition = std::make_shared<FlagExpression>("armed");
    config_->EvaluateDefaultConditions();
    Build({MountOf(WeaponFor(5))});
    FireAtComponent& attack = Attack();
    ASSERT_TRUE(attack.IsDisabled());
    EXPECT_FALSE(attack.CanTarget(Victim(), false, false));
    EXPECT_FALSE(attack.CanReachTarget(Victim(), true));
    EXPECT_FALSE(attack.CanAttackNow(*attacker_, Victim()));
    EXPECT_EQ(attack.MinimumRange(), WorldLength(0));
    EXPECT_EQ(attack.MaximumRange(), WorldLength(0));
    EXPECT_EQ(attack.MaximumRangeVersus(Victim()), WorldLength(0));
    EXPECT_EQ(attack.MinimumRangeVersus(Victim()), WorldLength(0));
    EXPECT_TRUE(RulesOf(attack).empty());
    Deliver("Attack", Victim());
    EXPECT_EQ(attacker_->CurrentAction(), nullptr);

    // The rules are asked for when the sequence is first walked.
    AttackRuleSequence rules = attack.CommandRules();
    attacker_->GrantFlag("armed");
    std::vector<std::shared_ptr<CommandTargetRule>> walked;
    for (const std::shared_ptr<CommandTargetRule>& rule : rules) walked.push_back(rule);
    ASSERT_EQ(walked.size(), 1u);
    EXPECT_EQ(walked[0]->CommandName(), "Attack");
    int32_t again = 0;
    for (const std::shared_ptr<CommandTargetRule>& rule : rules) again += rule != nullptr ? 1 : 0;
    EXPECT_EQ(again, 1); // a fresh pass
    // Another loop over the sequence is the way to start again; Reset is not supported and throws.
    EXPECT_THROW(rules.Reset(), NotSupportedError);
    EXPECT_EQ(attack.MaximumRange(), WorldLength(5120));
}

TEST_F(AttackTest, TheWeaponGroupsPickTheMountsAndReloadingOnesCanBeLeftOut) {
    // Its group is not one the component is configured for, so this mount is absent from
    // Weapons(). The list therefore holds mounts 0 and 2.
    auto other = MountOf(WeaponFor(9));
    other->GroupName = "turret";
    Build({MountOf(WeaponFor(5)), other, MountOf(WeaponFor(4), "", "pause")});
    FireAtComponent& attack = Attack();
    const std::span<WeaponMount* const> weapons = attack.Weapons();
    ASSERT_EQ(weapons.size(), 2u);
    EXPECT_EQ(weapons[0], Mounts()[0]);
    EXPECT_EQ(weapons[1], Mounts()[2]);
    EXPECT_EQ(attack.Weapons().data(), weapons.data()); // one array, made at creation

    attacker_->GrantFlag("pause");
    // With the second listed weapon paused, this shot puts only the first into reload. No weapon
    // is then ready, which is the state the checks below need.
    attack.FireWeapons(*attacker_, Victim());
    ASSERT_GT(weapons[0]->FireDelayLeft(), 0);
    ASSERT_EQ(weapons[1]->FireDelayLeft(), 0); // paused: did not fire
    // The last argument asks to leave out reloading weapons. Without it the mount that has just
    // fired still counts.
    EXPECT_TRUE(attack.CanTarget(Victim(), false, false));
    EXPECT_FALSE(attack.CanTarget(Victim(), false, true)); // one reloads, the other is paused
    // Asked by the aims-at-centre flag, the paused mount counts.
    EXPECT_TRUE(attack.CanTarget(Victim(), true, true));
    EXPECT_FALSE(attack.CanAttackNow(*attacker_, Victim()));
}

TEST_F(AttackTest, FacingWithinTheTolerance) {
    Build({MountOf(WeaponFor(5))});
    FireAtComponent& attack = Attack();
    TestFacing& facing = attacker_->Get<TestFacing>();
    const TurnAngle yaw = (VictimAt - AttackerAt).Yaw();
    // Differences wrap at 1024 and count in both directions: 1008 is 16 the other way and passes a
    // tolerance of 16, 1007 is 17 the other way and fails. A tolerance of 512 covers even the
    // exact opposite direction.
    struct Case {
        int32_t tolerance;
        int32_t difference; // yaw minus facing
        bool facing;
    } cases[] = {{16, 0, true}, {16, 16, true}, {16, 1008, true}, {16, 17, false}, {16, 1007, false},
                 {0, 0, true},  {0, 1, false},  {0, 1023, false}, {512, 512, true}};
    for (const Case& c : cases) {
        // Facing is set to the yaw minus the difference, so that yaw minus facing gives the
        // table's value again.
        facing.SetFacing(TurnAngle(yaw.Angle() - c.difference));
        EXPECT_EQ(attack.IsFacingTarget(*attacker_, Victim(), TurnAngle(c.tolerance)), c.facing)
            << "tolerance " << c.tolerance << ", difference " << c.difference;
    }
    // Straight above or below: no direction to face.
    facing.SetFacing(TurnAngle(yaw.Angle() + 300));
    // The attacker is 300 units off with no tolerance, which would fail for a target to the side.
    // The point differs only in height, so it passes.
    EXPECT_TRUE(attack.IsFacingTarget(*attacker_, Ground(AttackerAt + Int3Offset(0, 0, 200)), TurnAngle(0)));
}

TEST_F(AttackTest, WeaponsAreChosenByRelationshipForceAndGround) {
    Build({MountOf(WeaponFor(5)), MountOf(WeaponFor(2, TargetTypeSet{"Air"}))});
    FireAtComponent& attack = Attack();
    const CommandTarget ground = Ground(AttackerAt + Int3Offset(1024, 0, 0));
    EXPECT_EQ(attack.ChooseWeaponsFor(Victim(), false).size(), 1u);
    EXPECT_TRUE(attack.ChooseWeaponsFor(CommandTarget::None, true).empty());

    // The viewer now regards nobody as hostile. Without force no weapon is chosen, while force
    // still allows the ground weapon but not the air one: it overrides the relationship, not the
    // target types.
    w_.viewer->SetHostileMask(0); // the victim's owner is neutral now
    EXPECT_TRUE(attack.ChooseWeaponsFor(Victim(), false).empty());
    ASSERT_EQ(attack.ChooseWeaponsFor(Victim(), true).size(), 1u);
    EXPECT_EQ(attack.ChooseWeaponsFor(Victim(), true)[0], Mounts()[0]);

    EXPECT_TRUE(attack.ChooseWeaponsFor(ground, false).empty());
    EXPECT_EQ(attack.ChooseWeaponsFor(ground, true).size(), 1u); // terrain has no owner to ask
    // With this set, terrain no longer needs force. The count stays at 1 because the air weapon
    // cannot hit the ground either way.
    config_->FreeGroundTargeting = true;
    EXPECT_EQ(attack.ChooseWeaponsFor(ground, false).size(), 1u);
}

TEST_F(AttackTest, TheRuleOffersTheCommandWithTheWeaponsCursor) {
    auto near = MountOf(WeaponFor(2));
    near->InRangeCursor = "near-in";
    near->OutOfRangeCursor = "near-out";
    Build({near});
    std::vector<std::shared_ptr<CommandTargetRule>> rules = RulesOf(Attack());
    ASSERT_EQ(rules.size(), 1u);
    CommandTargetRule& rule = *rules[0];
    EXPECT_EQ(rule.Priority(), 6);
    EXPECT_EQ(rule.CommandName(), "Attack");

    std::string cursor;
    int32_t modifiers = 0;
    EXPECT_TRUE(rule.CanTarget(*attacker_, Victim(), modifiers, cursor));
    EXPECT_EQ(cursor, "near-out"); // three cells off, two in range
    // The rule remembers the modifiers of its latest query, so IsQueued has to be read after
    // CanTarget and changes with each one.
    EXPECT_FALSE(rule.IsQueued());
    modifiers = CommandTargetRule::QueueModifier;
    EXPECT_TRUE(rule.CanTarget(*attacker_, Victim(), modifiers, cursor));
    EXPECT_TRUE(rule.IsQueued());
    modifiers = CommandTargetRule::ForceAltModifier;
    EXPECT_FALSE(rule.CanTarget(*attacker_, Victim(), modifiers, cursor));

    // The victim is 3 cells away and the weapon reaches 2, so it counts as far: the plain query is
    // now refused and the forced one accepted.
    config_->FarTargetsNeedForce = true;
    modifiers = 0;
    EXPECT_FALSE(rule.CanTarget(*attacker_, Victim(), modifiers, cursor));
    modifiers = CommandTargetRule::ForceModifier;
    EXPECT_TRUE(rule.CanTarget(*attacker_, Victim(), modifiers, cursor));
    // Forced once, forced for good.
    EXPECT_EQ(rule.CommandName(), "ForceAttack");
    config_->FarTargetsNeedForce = false;
    modifiers = 0;
    EXPECT_TRUE(rule.CanTarget(*attacker_, Victim(), modifiers, cursor));
    EXPECT_EQ(rule.CommandName(), "ForceAttack");

    // A cursor set on the attack component takes precedence over the mount's own "near-out".
    config_->OutOfRangeCursor = "own-out";
    config_->RefuseForcedTargeting = true;
    // Only a query with the force modifier is refused. The plain one passes although the rule
    // already carries the forced name.
    modifiers = 0;
    EXPECT_TRUE(rule.CanTarget(*attacker_, Victim(), modifiers, cursor));
    EXPECT_EQ(cursor, "own-out");
    modifiers = CommandTargetRule::ForceModifier;
    EXPECT_FALSE(rule.CanTarget(*attacker_, Victim(), modifiers, cursor));

    // The record takes its name from the rule, which by now is the forced one, and its queued
    // state from the last argument.
    std::optional<CommandRecord> record = Attack().IssueCommand(*attacker_, rule, Victim(), true);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Name(), "ForceAttack");
    EXPECT_EQ(record->Subject().get(), attacker_);
    EXPECT_EQ(record->Target().TargetEntity().get(), victim_);
    EXPECT_TRUE(record->Queued());
    // Both attack commands share a single notification name, and a command that is not an attack
    // has none.
    EXPECT_EQ(Attack().CommandNotificationName(*record), std::optional<std::string>("Attack"));
    EXPECT_EQ(Attack().CommandNotificationName(CommandRecord::CreateBasic("Stop", nullptr, false)), std::nullopt);

    // The pointer input finds the rule among the entity's command issuers,
    // and the issuer builds the record and names the feedback as above.
    std::vector<std::string> offered;
    for (CommandIssuer& issuer : attacker_->All<CommandIssuer>())
        for (const std::shared_ptr<CommandTargetRule>& each : issuer.GetTargetRules(*attacker_)) {
            // The issuer hands out a fresh rule that has never been forced. Its name is "Attack"
            // again, although the rule used above is stuck on the forced one.
            offered.push_back(each->CommandName());
            EXPECT_EQ(issuer.IssueCommand(*attacker_, *each, Victim(), false)->Name(), each->CommandName());
            EXPECT_EQ(issuer.GetCommandFeedback(*attacker_, *record), std::optional<std::string>("Attack"));
        }
    EXPECT_EQ(offered, std::vector<std::string>{"Attack"});
}

TEST_F(AttackTest, TerrainTargetsNeedForceAndAlwaysTakeTheForcedName) {
    Build({MountOf(WeaponFor(5))});
    std::shared_ptr<CommandTargetRule> rule = RulesOf(Attack()).at(0);
    std::string cursor;
    const CommandTarget ground = Ground(AttackerAt + Int3Offset(1024, 0, 0));
    int32_t modifiers = 0;
    EXPECT_FALSE(rule->CanTarget(*attacker_, ground, modifiers, cursor));
    // A refused query leaves the name alone. It changes only below, once the terrain has been
    // accepted, even though no force modifier is given there.
    EXPECT_EQ(rule->CommandName(), "Attack");
    config_->FreeGroundTargeting = true;
    EXPECT_TRUE(rule->CanTarget(*attacker_, ground, modifiers, cursor));
    EXPECT_EQ(cursor, "attack");
    EXPECT_EQ(rule->CommandName(), "ForceAttack");
    // Off the map: refused.
    modifiers = CommandTargetRule::ForceModifier;
    // Force is given and free ground targeting is still on, so being off the map is the only
    // reason left to refuse.
    EXPECT_FALSE(rule->CanTarget(*attacker_, Ground(Int3Position(-5000, -5000, 0)), modifiers, cursor));
}

TEST_F(AttackTest, AFrozenImageInRangeGetsTheInRangeCursorOnlyWhenAllowedOrForced) {
    Build({MountOf(WeaponFor(5))});
    // An image needs a cell its viewer has explored.
    int eye = 0;
    const ProjectedMapCoord cells[] = {{4, 1}};
    // The address of the local variable identifies the source for its later removal. The source
    // must be resolved before the image is made, or the cell would not count as explored.
    w_.visibility->AddSource(&eye, VisionSourceKind::Vision, std::vector<MapCoord>{{4, 1}});
    w_.visibility->ResolveDirtyCells(*w_.viewer->ParticipantEntity());
    auto image = std::make_shared<FrozenImage>(victim_->shared_from_this(), nullptr, cells, *w_.viewer, false);
    w_.visibility->RemoveSource(&eye);
    image->SetShown(true);
    image->Refresh(); // what the viewer saw: owner, kinds and positions
    w_.frozen->Add(image);
    const CommandTarget frozen = CommandTarget::Frozen(image);
    ASSERT_EQ(frozen.Kind(), TargetKind::FrozenImage);

    std::shared_ptr<CommandTargetRule> rule = RulesOf(Attack()).at(0);
    std::string cursor;
    int32_t modifiers = 0;
    EXPECT_TRUE(rule->CanTarget(*attacker_, frozen, modifiers, cursor));
    // The victim is 3 cells away and the weapon reaches 5, so the distance alone would give the
    // in-range cursor. An image gets the other one unless the config or a forced query says
    // otherwise.
    EXPECT_EQ(cursor, "attackoutsiderange");
    config_->FrozenTargetsInRange = true;
    EXPECT_TRUE(rule->CanTarget(*attacker_, frozen, modifiers, cursor));
    EXPECT_EQ(cursor, "attack");
    config_->FrozenTargetsInRange = false;
    modifiers = CommandTargetRule::ForceModifier;
    EXPECT_TRUE(rule->CanTarget(*attacker_, frozen, modifiers, cursor));
    EXPECT_EQ(cursor, "attack");
    EXPECT_EQ(Attack().ChooseWeaponsFor(frozen, false).size(), 1u);
}

TEST_F(AttackTest, ADisguisedEnemyIsAttackedAsIfForced) {
    Build({MountOf(WeaponFor(5))}, {Made([] { return std::make_unique<TestDisguise>(); })});
    std::shared_ptr<CommandTargetRule> rule = RulesOf(Attack()).at(0);
    std::string cursor;
    int32_t modifiers = 0;
    EXPECT_TRUE(rule->CanTarget(*attacker_, Victim(), modifiers, cursor));
    // The modifiers are passed by reference and the rule adds force to them itself, so the caller
    // must read them again after the query.
    EXPECT_EQ(modifiers, CommandTargetRule::ForceModifier);
    EXPECT_EQ(rule->CommandName(), "ForceAttack");
}

TEST_F(AttackTest, TheCursorWeaponIsUnpausedFirstThenTheLongest) {
    Build({MountOf(WeaponFor(3)), MountOf(WeaponFor(6), "", "pause"), MountOf(WeaponFor(5)), MountOf(WeaponFor(5))});
    attacker_->GrantFlag("pause");
    const std::vector<WeaponMount*> m = Mounts();
    // The mounts reach 3, 6, 5 and 5 cells, and the second is paused. Offered {0, 1}, the unpaused
    // 3 beats the paused 6; on its own the paused one is still chosen. Mounts 2 and 3 tie, and the
    // one offered first wins: {0, 2, 3} gives 2, {3, 2, 0} gives 3.
    struct Case {
        std::vector<int> offered;
        int best;
    } cases[] = {{{1}, 1}, {{0, 1}, 0}, {{1, 0}, 0}, {{0, 2, 3}, 2}, {{3, 2, 0}, 3}, {{1, 3, 2}, 3}};
    for (const Case& c : cases) {
        std::vector<WeaponMount*> offered;
        for (int i : c.offered) offered.push_back(m[i]);
        EXPECT_EQ(AttackTargetRule::BestWeapon(offered), m[c.best]) << "best " << c.best;
    }
    EXPECT_EQ(AttackTargetRule::BestWeapon({}), nullptr);
}

TEST_F(AttackTest, AnAttackCommandReachesDamage) {
    Build({MountOf(WeaponFor(5))});
    Deliver("Attack", Victim());
    ASSERT_EQ(QueuedAttacks(), 1);
    EXPECT_FALSE(dynamic_cast<FireAtAction&>(*attacker_->CurrentAction()).Forced());
    // The follow-up waits for the end of the frame.
    EXPECT_TRUE(Recorder().Lines.empty());
    for (int i = 0; i < 3; ++i) w_.World().Tick();
    EXPECT_EQ(std::count(Recorder().Lines.begin(), Recorder().Lines.end(), "follow-up"), 1);
    // Exactly one hit of 100 has landed, because the weapon is still reloading in the ticks after
    // the shot.
    EXPECT_EQ(Taken(victim_), (std::vector<int32_t>{100}));

    // A queued order joins the running attack, which makes two. The unqueued one that follows
    // replaces both, and a tick has to pass before the cancelled actions leave the queue.
    Deliver("ForceAttack", Victim(), true);
    EXPECT_EQ(QueuedAttacks(), 2);
    Deliver("Attack", Victim(), false);
    w_.World().Tick();
    EXPECT_EQ(QueuedAttacks(), 1);
}

TEST_F(AttackTest, CommandsOfAnyNameAndTargetActOrDoNothing) {
    Build({MountOf(WeaponFor(5))});
    auto gone = w_.Unit(w_.enemy, VictimAt);
    // Holding the entity keeps the object alive past its destruction, so the target refers to a
    // dead entity and not to freed memory.
    std::shared_ptr<SimEntity> goneShared = gone->shared_from_this();
    const CommandTarget goneTarget = CommandTarget::Entity(goneShared);
    gone->Destroy();
    w_.World().Tick();
    // The last two targets are queued on purpose. The targeting rule refuses terrain off the map,
    // but a command delivered directly is not checked that way, so the action itself must cope
    // with it.
    struct Case {
        const char* name;
        std::string command;
        CommandTarget target;
        bool queues;
    } cases[] = {
        {"no target", "Attack", CommandTarget::None, false},
        {"a destroyed entity", "ForceAttack", goneTarget, false},
        {"no frozen image", "Attack", CommandTarget::Frozen(nullptr), false},
        {"another command", "Dance", Victim(), false},
        {"an empty name", "", Victim(), false},
        {"terrain off the map", "ForceAttack", Ground(Int3Position(-9000, 40000, 0)), true},
        {"the entity itself", "ForceAttack", CommandTarget::Entity(attacker_->shared_from_this()), true},
    };
    for (const Case& c : cases) {
        // Clears whatever the previous case queued; the cancelled action is gone only after the
        // tick.
        attacker_->CancelCurrentAction();
        w_.World().Tick();
        ASSERT_EQ(QueuedAttacks(), 0) << c.name;
        EXPECT_NO_THROW(Deliver(c.command, c.target)) << c.name;
        EXPECT_EQ(QueuedAttacks(), c.queues ? 1 : 0) << c.name;
        // Accepting the command is not enough: an action that was queued must also run for a few
        // ticks without throwing.
        EXPECT_NO_THROW(for (int i = 0; i < 3; ++i) w_.World().Tick()) << c.name;
    }
}

TEST_F(AttackTest, StopLeavesAnErrandAloneAndCancelsEverythingElse) {
    Build({MountOf(WeaponFor(5))});
    attacker_->QueueAction(false, std::make_shared<ErrandAction>());
    // The attack waits behind the errand. A Stop that finds an errand in front must leave this
    // queued attack in place as well.
    Deliver("Attack", Victim(), true);
    w_.World().Tick();
    Deliver("Stop", CommandTarget::None);
    w_.World().Tick();
    ASSERT_NE(attacker_->CurrentAction(), nullptr);
    EXPECT_NE(dynamic_cast<ErrandAction*>(attacker_->CurrentAction().get()), nullptr);
    EXPECT_EQ(QueuedAttacks(), 1);

    attacker_->CancelCurrentAction();
    w_.World().Tick();
    // The same arrangement with an ordinary action in front: now Stop removes both it and the
    // attack queued behind it.
    attacker_->QueueAction(false, std::make_shared<EndlessWaitAction>());
    Deliver("Attack", Victim(), true);
    w_.World().Tick();
    Deliver("Stop", CommandTarget::None);
    w_.World().Tick();
    EXPECT_TRUE(attacker_->IsIdle());
    EXPECT_NO_THROW(Deliver("Stop", CommandTarget::None)); // nothing to stop
}

TEST_F(AttackTest, ListenersHearTheAttackStartAndStop) {
    Build({MountOf(WeaponFor(5))});
    FireAtComponent& attack = Attack();
    // The recorded lines are compared exactly, so this idle tick must add nothing, and neither may
    // the second of the two attacking ticks below. Only a change of state is reported.
    w_.World().Tick();
    attack.SetIsAttacking(true);
    w_.World().Tick();
    w_.World().Tick();
    attack.SetIsAttacking(false);
    w_.World().Tick();
    EXPECT_EQ(Recorder().Lines, (std::vector<std::string>{"started", "stopped"}));
}

TEST_F(AttackTest, CellEntryDecidesWhenTheConfigurationNeedsIt) {
    config_->NeedsCellEntry = true;
    Build({MountOf(WeaponFor(5))});
    // The attacker's spot offers no cell-entry test.
    EXPECT_FALSE(Attack().CanTarget(Victim(), false, false));
    // Everything else stays as it was, which shows that the missing cell-entry test alone caused
    // the refusal.
    config_->NeedsCellEntry = false;
    EXPECT_TRUE(Attack().CanTarget(Victim(), false, false));
}

// A spot whose entity may enter one cell only.
class EnteringSpot final : public Spot, public CellEntryCheck {
public:
    EnteringSpot(Int3Position at, PackedCell open) : Spot(at), open(open) {}
    // The entity and the last argument are ignored; the answer depends on the cell alone.
    bool CanEnterCell(PackedCell cell, const SimEntity*, int32_t) const override { return cell == open; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<EnteringSpot>("AttackTestEnteringSpot").Base<Spot>().Interface<CellEntryCheck>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    PackedCell open;
};

TEST_F(AttackTest, CellEntryReadsTheEntityAFrozenImageStillCarries) {
    config_->NeedsCellEntry = true;
    // Whole-number division turns the position into its cell: 4608 / 1024 = 4 and 1536 / 1024 = 1.
    // This is the same cell (4, 1) that is uncovered for the image below.
    const PackedCell victimCell(VictimAt.X / 1024, VictimAt.Y / 1024);
    Build(
        {MountOf(WeaponFor(5)), Made([victimCell] { return std::make_unique<EnteringSpot>(AttackerAt, victimCell); })});
    int eye = 0;
    const ProjectedMapCoord cells[] = {{4, 1}};
    w_.visibility->AddSource(&eye, VisionSourceKind::Vision, std::vector<MapCoord>{{4, 1}});
    w_.visibility->ResolveDirtyCells(*w_.viewer->ParticipantEntity());
    auto image = std::make_shared<FrozenImage>(victim_->shared_from_this(), nullptr, cells, *w_.viewer, false);
    w_.visibility->RemoveSource(&eye);
    image->SetShown(true);
    image->Refresh();
    w_.frozen->Add(image);
    const CommandTarget frozen = CommandTarget::Frozen(image);
    ASSERT_EQ(frozen.Kind(), TargetKind::FrozenImage);

    EXPECT_TRUE(Attack().CellEntryAllows(Victim()));
    EXPECT_TRUE(Attack().CellEntryAllows(frozen));
    EXPECT_TRUE(Attack().CanTarget(frozen, false, false));
    // The point lies in the one cell that may be entered, yet the answer is no, because bare
    // terrain has no entity to test for entry.
    EXPECT_FALSE(Attack().CellEntryAllows(Ground(VictimAt)));
    // Once the entity is gone the image stands for nothing that could be entered.
    victim_->SetDestroyed(true);
    // The image itself has not been touched since it was accepted above. The answer changes
    // because the entity it carries is now marked as destroyed.
    EXPECT_FALSE(Attack().CellEntryAllows(frozen));
}

} // namespace AttackComponentTests
} // namespace Veltor::Common
