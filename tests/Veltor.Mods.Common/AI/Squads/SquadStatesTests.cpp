/*
 * Puts squads into a chosen state, places both sides by hand, and then runs single ticks or calls
 * the states' helper functions directly. The results to check are the state a squad is now in, the
 * commands its bot has recorded and the members it still holds. SquadIn does the set-up,
 * TickIfMembers the step, and In and IssuedNames read the outcome. The world, its units and the
 * command list last for a whole test, so loops over several cases have to undo what the round
 * before left behind.
 */
#include "Veltor.Mods.Common/AI/Squads/AirSquadState.h"
#include "Veltor.Mods.Common/AI/Squads/BotSquadState.h"
#include "Veltor.Mods.Common/AI/Squads/GroundSquadState.h"
#include "Veltor.Mods.Common/AI/Squads/SquadStateRegistration.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackApproachAction.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/HostServices/ReloadAtHost.h"
#include "Veltor.Mods.Common/Interfaces/Movement/ReachabilityExempt.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Production/StructureConfig.h"

#include "../../Combat/AttackWorld.h"
#include "../BotSquadWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SquadStatesTests {

using namespace Testing;

// A 32-cell map. Gunners are armed ground units moving freely, flak shoots
// only at the air, planes are unarmed free movers, targets are plain ground
// units and depots are structures.
void DescribeKinds(RulesWorld& w) {
    w.mapSize = 32;
    w.bounds = "1,1,30,30";
    const Int3Position at(2048, 2048, 0);
    AddArmedKind(w, "gunner", at,
                 {MountOf(HittingWeapon(3)), std::make_shared<FireAtConfig>(), std::make_shared<SquadFreeMover>()});
    // Same weapon as the gunner's, but with its valid targets narrowed to Air. That makes flak a
    // threat to count for air squads without giving it anything to hit on the ground.
    auto antiAir = HittingWeapon(3);
    antiAir->validTargets = TargetTypeSet{"Air"};
    AddArmedKind(w, "flak", at, {MountOf(antiAir), std::make_shared<FireAtConfig>()});
    AddArmedKind(w, "plane", at, {std::make_shared<SquadFreeMover>()});
    AddArmedKind(w, "target", at, {});
    AddArmedKind(w, "depot", at, {std::make_shared<StructureConfig>()});
}

// Gives the middle of a cell at 1024 units a side: Cells(3, 3) is (3584, 3584, 0).
Int3Position Cells(int32_t x, int32_t y) { return Int3Position(x * 1024 + 512, y * 1024 + 512, 0); }

class SquadStatesTest : public ::testing::Test {
protected:
    SquadStatesTest() : world_(DescribeKinds) {}
    SimEntity* At(const std::string& kind, ParticipantObject* owner, Int3Position at) {
        SimEntity* e = world_.W().Described(kind, owner);
        e->Get<Spot>().at = at;
        return e;
    }
    // The names are crossed on purpose of the world's roles: the squads' own units belong to the
    // participant called enemy, and their opponents to the one called viewer.
    SimEntity* Own(const std::string& kind, Int3Position at) { return At(kind, world_.W().enemy, at); }
    SimEntity* Enemy(const std::string& kind, Int3Position at) { return At(kind, world_.W().viewer, at); }
    static EntityOffsetPair Aim(SimEntity* e) { return {e->shared_from_this(), {}}; }

    // A squad of the own units of the kind at the positions, in the state.
    std::unique_ptr<BotSquad> SquadIn(std::unique_ptr<SquadState> state, const std::string& kind,
                                      const std::vector<Int3Position>& at, SimEntity* target = nullptr) {
        // The squad is made as a Raid whatever state is asked for; ChangeState then replaces the
        // state it began with. Members join first, so the new state finds a complete squad.
        std::unique_ptr<BotSquad> squad = world_.Squad(SquadKind::Raid, target ? Aim(target) : EntityOffsetPair{});
        for (Int3Position p : at) squad->AddMember(*Own(kind, p));
        squad->StateMachine().ChangeState(*squad, std::move(state));
        return squad;
    }
    template <class T>
    static bool In(const BotSquad& squad) {
        // The cast only drops const to reach the state machine, and nothing is changed through it.
        // With no current state the result is false.
        return dynamic_cast<T*>(const_cast<BotSquad&>(squad).StateMachine().Current()) != nullptr;
    }
    std::vector<CommandRecord>& Issued() { return world_.bot.commands.Issued; }
    std::vector<std::string> IssuedNames() {
        std::vector<std::string> names;
        for (const CommandRecord& c : Issued()) names.push_back(c.Name());
        return names;
    }
    // Sets the frame number directly without running the frames between, so waiting times can be
    // tested with a few ticks.
    void AtFrame(int32_t frame) { world_.bot.World().SetFrameNumber(frame); }

    BotSquadWorld world_;
};

// Four planes face a growing number of flak. One flak doubled is 2, below 4, so the spot is safe;
// two make 4, which is neither safe nor a reason to flee; three make 6, above 4, and the squad
// flees.
TEST_F(SquadStatesTest, AirSquadsAreSafeAboveTwiceTheThreatsAndFleeBelowIt) {
    struct Case {
        int32_t flak;
        bool safe, flee;
    };
    const Case cases[] = {{0, true, false}, {1, true, false}, {2, false, false}, {3, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flak);
        std::unique_ptr<BotSquad> squad = SquadIn(std::make_unique<AirSquadIdleState>(), "plane",
                                                  {Cells(5, 5), Cells(5, 6), Cells(6, 5), Cells(6, 6)});
        std::vector<SimEntity*> flak;
        for (int32_t i = 0; i < c.flak; ++i) flak.push_back(Enemy("flak", Cells(7 + i, 7)));
        // Unarmed enemies are no threat, only candidates.
        SimEntity* bystander = Enemy("target", Cells(7, 9));
        const AirSquadState::SafeAnswer answer = AirSquadState::IsSafeNear(*squad, Cells(7, 7));
        EXPECT_EQ(answer.Safe, c.safe);
        if (c.safe) {
            EXPECT_NE(answer.Enemy, nullptr);
        }
        EXPECT_EQ(AirSquadState::CountAirThreats(*squad, flak), c.flak);
        auto& state = dynamic_cast<AirSquadState&>(*squad->StateMachine().Current());
        EXPECT_EQ(state.ShouldFlee(*squad), c.flee);
        // The enemies stay in the world after their round. Left near (7, 7), they would be counted
        // again in the next case and spoil its number of threats.
        for (SimEntity* e : flak) e->Get<Spot>().at = Cells(30, 30);
        bystander->Get<Spot>().at = Cells(30, 30);
    }
}

// One plane against four flak is well past the point of fleeing, so the structure alone can hold
// it back. Both depots stand in the same cell, which leaves the owner as the difference between
// the two answers.
TEST_F(SquadStatesTest, ASquadByItsOwnStructureNeverFlees) {
    std::unique_ptr<BotSquad> squad = SquadIn(std::make_unique<AirSquadIdleState>(), "plane", {Cells(5, 5)});
    for (int32_t i = 0; i < 4; ++i) Enemy("flak", Cells(6 + i, 5));
    auto& state = dynamic_cast<AirSquadState&>(*squad->StateMachine().Current());
    EXPECT_TRUE(state.ShouldFlee(*squad));
    // An enemy structure does not hold the squad.
    Enemy("depot", Cells(5, 7));
    EXPECT_TRUE(state.ShouldFlee(*squad));
    SimEntity* depot = Own("depot", Cells(5, 7));
    EXPECT_FALSE(state.ShouldFlee(*squad));
    squad->TickIfMembers();
    EXPECT_FALSE(In<AirSquadFleeState>(*squad));
    // The retreat goes to the own structure.
    EXPECT_EQ(BotSquadState::ChooseTargetCell(*squad), depot->Location());
}

TEST_F(SquadStatesTest, TheGridScanPassesOverSquaresWithoutEnemiesWhenOneIsNeeded) {
    world_.manager.Config.DangerScanRadius = 8;
    std::unique_ptr<BotSquad> squad = SquadIn(std::make_unique<AirSquadIdleState>(), "plane", {Cells(2, 2)});
    // With no enemy on the map the same scan finds nothing when an enemy is required, and
    // otherwise returns a cell with a null Enemy. Callers have to allow for both.
    EXPECT_FALSE(AirSquadState::FindSafeCell(*squad, true).Cell.has_value());
    const AirSquadState::SafeCell any = AirSquadState::FindSafeCell(*squad, false);
    ASSERT_TRUE(any.Cell.has_value());
    EXPECT_EQ(any.Enemy, nullptr);

    // One square of the sixteen holds an enemy; the squares' middles lie at
    // 4 + 8k, so only the square around (20, 28) sees it.
    SimEntity* enemy = Enemy("target", Cells(20, 28));
    const AirSquadState::SafeCell found = AirSquadState::FindSafeCell(*squad, true);
    ASSERT_TRUE(found.Cell.has_value());
    EXPECT_EQ(found.Enemy, enemy);

    // The idle state strikes it.
    squad->TickIfMembers();
    EXPECT_TRUE(In<AirSquadAttackState>(*squad));
    EXPECT_EQ(squad->TargetEntity().get(), enemy);
}

TEST_F(SquadStatesTest, AScanRadiusBelowOneIsRefusedRatherThanDividedBy) {
    world_.manager.Config.DangerScanRadius = 0;
    EXPECT_THROW(world_.manager.Config.CheckRanges(), ContentError);
    std::unique_ptr<BotSquad> squad = SquadIn(std::make_unique<AirSquadIdleState>(), "plane", {Cells(2, 2)});
    // The radius was written straight into the config, past CheckRanges, so the scan needs its own
    // refusal of 0. The two failures differ in type: ContentError for the config,
    // InvalidOperationError for the scan.
    EXPECT_THROW(AirSquadState::FindSafeCell(*squad, true), InvalidOperationError);
}

// Six armed gunners stand three columns away from a single member. One tick has to pass from
// advance to attack and on to flee; the target no longer being the far one shows that the squad
// picked a new enemy on the way.
TEST_F(SquadStatesTest, AnAdvanceThatTurnsToAttackCanFleeOnTheSameTick) {
    SimEntity* far = Enemy("target", Cells(28, 28));
    std::unique_ptr<BotSquad> squad =
        SquadIn(std::make_unique<GroundSquadAdvanceState>(), "gunner", {Cells(3, 3)}, far);
    for (int32_t i = 0; i < 6; ++i) Enemy("gunner", Cells(6, 2 + i));
    squad->TickIfMembers();
    EXPECT_TRUE(In<GroundSquadFleeState>(*squad));
    EXPECT_NE(squad->TargetEntity().get(), far);
}

TEST_F(SquadStatesTest, AnAttackActionNowOrNextMakesAMemberBusy) {
    SimEntity* unit = Own("gunner", Cells(4, 4));
    SimEntity* target = Enemy("target", Cells(6, 4));
    auto attack = [&] {
        return std::make_shared<AttackApproachAction>(*unit, CommandTarget::Entity(target->shared_from_this()), true,
                                                      false, std::nullopt);
    };
    auto other = [] { return std::make_shared<Testing::EndlessWaitAction>(); };
    using Factory = std::function<std::shared_ptr<EntityAction>()>;
    // The chain holds factories, not actions, so each case queues fresh objects on the same unit.
    struct Case {
        const char* name;
        std::vector<Factory> chain;
        bool busy;
    };
    const std::vector<Case> cases = {{"none", {}, false},
                                     {"attack", {attack}, true},
                                     {"other then attack", {other, attack}, true},
                                     {"attack further down", {other, other, attack}, false},
                                     {"other", {other}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the chain of the previous case; otherwise the new actions would line up behind it
        // and the current and next action would be the wrong ones.
        unit->ReleaseActions();
        for (const Factory& make : c.chain) unit->QueueAction(true, make());
        EXPECT_EQ(BotSquadState::IsEntityBusyWithEither(*unit), c.busy);
        EXPECT_FALSE(BotSquadState::IsEntityBusyWithChild(*unit));
    }
    unit->ReleaseActions();
}

// An empty list of pools passes all the tests, since there is no pool to fail them. One round of
// three is positive but not at the limit. The secondary pool at 0 fails both, and also the check
// against a host that refills the primary pool alone.
TEST_F(SquadStatesTest, PoolTests) {
    AmmoPoolConfig primary;
    primary.PoolName = "primary";
    primary.RoundCapacity = 3;
    AmmoPoolConfig secondary;
    secondary.PoolName = "secondary";
    secondary.RoundCapacity = 2;
    AmmoPool full(primary), empty(secondary), partial(primary);
    empty.SetRoundsLeft(0);
    partial.SetRoundsLeft(1);
    ReloadAtHostConfig primaryOnly; // by default
    ReloadAtHostConfig everyPool;
    everyPool.Pools = {"secondary", "primary"};
    const ReloadAtHost refillsPrimary(primaryOnly), refillsAll(everyPool);

    struct Case {
        const char* name;
        std::vector<AmmoPool*> pools;
        bool atLimit, positive, namedInPrimary;
    };
    const Case cases[] = {{"no pools", {}, true, true, true},
                          {"full", {&full}, true, true, true},
                          {"partial", {&partial}, false, true, true},
                          {"full and empty", {&full, &empty}, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BotSquadState::AllEntriesAtConfiguredLimit(c.pools), c.atLimit);
        EXPECT_EQ(BotSquadState::AllEntriesPositive(c.pools), c.positive);
        EXPECT_EQ(BotSquadState::AllEntriesNamedIn(c.pools, &refillsPrimary), c.namedInPrimary);
        // No host given means no restriction on names. The host that lists both pools names them
        // in the reverse order, which must make no difference.
        EXPECT_TRUE(BotSquadState::AllEntriesNamedIn(c.pools, nullptr));
        EXPECT_TRUE(BotSquadState::AllEntriesNamedIn(c.pools, &refillsAll));
    }
}

// The gunner stands in for an aircraft because the plane kind is unarmed, and it has no ammo pool.
// Having no pool must not be read as being out of ammunition, so both members get an attack order
// and the squad stays in its attack state.
TEST_F(SquadStatesTest, AircraftWithoutPoolsStrikeAndAreNeverSentHome) {
    SimEntity* target = Enemy("target", Cells(8, 5));
    std::unique_ptr<BotSquad> squad =
        SquadIn(std::make_unique<AirSquadAttackState>(), "gunner", {Cells(5, 5), Cells(5, 6)}, target);
    squad->TickIfMembers();
    EXPECT_TRUE(In<AirSquadAttackState>(*squad));
    EXPECT_EQ(IssuedNames(), (std::vector<std::string>(2, std::string(AttackComponent::AttackCommand))));
    for (const CommandRecord& c : Issued()) {
        EXPECT_FALSE(c.Queued());
        EXPECT_EQ(c.Target().TargetEntity().get(), target);
    }

    // Fleeing sends each member to a retreat cell, then the squad idles.
    Issued().clear();
    squad->StateMachine().ChangeState(*squad, std::make_unique<AirSquadFleeState>());
    squad->TickIfMembers();
    EXPECT_EQ(IssuedNames(), (std::vector<std::string>(2, std::string(CommandNames::Move))));
    EXPECT_TRUE(In<AirSquadIdleState>(*squad));
    // An air squad keeps its members after fleeing, unlike ground and guard squads, which end
    // their flight with none.
    EXPECT_EQ(squad->MemberCount(), 2);
}

// No enemy exists, so no target can be found. Idle keeps its very state object, while advance and
// attack switch to flee without giving an order on that tick. The orders home come one tick later,
// one for each member.
TEST_F(SquadStatesTest, WithoutATargetToFindIdleWaitsWhileAdvanceAndAttackFlee) {
    world_.manager.Config.DangerScanRadius = 2;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<SquadState>()> make;
        bool flees;
    };
    const Case cases[] = {{"idle", [] { return std::make_unique<GroundSquadIdleState>(); }, false},
                          {"advance", [] { return std::make_unique<GroundSquadAdvanceState>(); }, true},
                          {"attack", [] { return std::make_unique<GroundSquadAttackState>(); }, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Issued().clear();
        std::unique_ptr<BotSquad> squad = SquadIn(c.make(), "gunner", {Cells(5, 5), Cells(5, 6)});
        SquadState* before = squad->StateMachine().Current();
        squad->TickIfMembers();
        EXPECT_TRUE(Issued().empty());
        if (!c.flees) {
            EXPECT_EQ(squad->StateMachine().Current(), before);
            continue;
        }
        ASSERT_TRUE(In<GroundSquadFleeState>(*squad));
        // The flee tick orders every member home and gives them back.
        squad->TickIfMembers();
        EXPECT_EQ(IssuedNames(), (std::vector<std::string>(2, std::string(CommandNames::Move))));
        EXPECT_TRUE(In<GroundSquadIdleState>(*squad));
        EXPECT_EQ(squad->MemberCount(), 0);
        // The squad is empty by now, so the state machine is updated directly instead of through
        // TickIfMembers. Idle has to cope with having no members: no new state and no further
        // order.
        squad->StateMachine().Update(*squad);
        EXPECT_TRUE(In<GroundSquadIdleState>(*squad));
        EXPECT_EQ(Issued().size(), 2u);
    }
}

// The count runs from the tick that last noticed progress. It starts at 100, so 163 is 63 frames
// on and still in time. The leader's move is noticed at 200, which makes 263 the last frame of
// patience and 264, 64 frames on, the return to idle. Counted from 100 or 163, the squad would
// have given up earlier.
TEST_F(SquadStatesTest, AnAdvanceWithoutProgressReturnsToIdleAfter64Frames) {
    // The target lies beyond the attack radius, so the advance goes on.
    SimEntity* target = Enemy("target", Cells(28, 28));
    std::unique_ptr<BotSquad> squad =
        SquadIn(std::make_unique<GroundSquadAdvanceState>(), "gunner", {Cells(3, 3)}, target);
    AtFrame(100);
    squad->TickIfMembers();
    ASSERT_TRUE(In<GroundSquadAdvanceState>(*squad));
    EXPECT_EQ(IssuedNames(), std::vector<std::string>{std::string(CommandNames::MoveAndEngage)});
    // A reference into the list of recorded commands, which may move when it grows, so it is read
    // before the next tick adds anything.
    const CommandRecord& order = Issued().front();
    EXPECT_EQ(order.Subject(), nullptr);
    // Each member gets its own copy: they are the subject group.
    ASSERT_NE(order.SubjectGroup(), nullptr);
    EXPECT_EQ(order.SubjectGroup()->size(), 1u);

    AtFrame(163);
    squad->TickIfMembers();
    EXPECT_TRUE(In<GroundSquadAdvanceState>(*squad));
    // The leader moving on a cell is progress.
    squad->MemberList().front()->Get<Spot>().at = Cells(4, 3);
    AtFrame(200);
    squad->TickIfMembers();
    AtFrame(263);
    squad->TickIfMembers();
    EXPECT_TRUE(In<GroundSquadAdvanceState>(*squad));
    AtFrame(264);
    squad->TickIfMembers();
    EXPECT_TRUE(In<GroundSquadIdleState>(*squad));
}

// Both gaps put the third member in the same cell (5, 4), 1000 or 1100 units from the leader, so
// it is the distance in units that decides and not the cell. At 1000 one order goes to all three;
// at 1100 the leader is stopped first.
TEST_F(SquadStatesTest, AStrungOutSquadStopsTheLeaderAndCallsInTheOthers) {
    SimEntity* target = Enemy("target", Cells(28, 28));
    struct Case {
        int32_t gap;
        bool together;
    };
    // Three members gather within 3 x 1024 / 3 = 1024 units of the leader.
    for (const Case& c : {Case{1000, true}, Case{1100, false}}) {
        SCOPED_TRACE(c.gap);
        Issued().clear();
        const Int3Position leaderAt = Cells(4, 4);
        std::unique_ptr<BotSquad> squad = SquadIn(std::make_unique<GroundSquadAdvanceState>(), "gunner",
                                                  {leaderAt, leaderAt, leaderAt + Int3Offset(c.gap, 0, 0)}, target);
        squad->TickIfMembers();
        if (c.together) {
            EXPECT_EQ(IssuedNames(), std::vector<std::string>{std::string(CommandNames::MoveAndEngage)});
            ASSERT_NE(Issued().front().SubjectGroup(), nullptr);
            EXPECT_EQ(Issued().front().SubjectGroup()->size(), 3u);
        } else {
            EXPECT_EQ(IssuedNames(), (std::vector<std::string>{std::string(CommandNames::Stop),
                                                               std::string(CommandNames::MoveAndEngage)}));
            ASSERT_NE(Issued()[1].SubjectGroup(), nullptr);
            // The second member already stands on the leader's spot, so the call to close up goes
            // to the straggler alone.
            EXPECT_EQ(Issued()[1].SubjectGroup()->size(), 1u);
            EXPECT_EQ(Issued()[1].SubjectGroup()->front(), squad->MemberList().back());
        }
        // The units outlive their squad, so they are moved off before the next case puts new ones
        // around the same leader position.
        for (const auto& member : squad->MemberList()) member->Get<Spot>().at = Cells(30, 1);
    }
}

TEST_F(SquadStatesTest, AnAdvanceNearAnEnemyTurnsToAttack) {
    SimEntity* far = Enemy("target", Cells(28, 28));
    std::unique_ptr<BotSquad> squad =
        SquadIn(std::make_unique<GroundSquadAdvanceState>(), "gunner", {Cells(3, 3)}, far);
    SimEntity* near = Enemy("target", Cells(6, 3));
    squad->TickIfMembers();
    EXPECT_TRUE(In<GroundSquadAttackState>(*squad));
    EXPECT_EQ(squad->TargetEntity().get(), near);
    // The tick that changes to attack gives no order of its own; the attack state issues the first
    // one on the following tick.
    EXPECT_TRUE(Issued().empty());
    // Idle members of an attack get the attack-move order.
    squad->TickIfMembers();
    EXPECT_EQ(IssuedNames(), std::vector<std::string>{std::string(CommandNames::MoveAndEngage)});
}

// The middle is the average position: (2 + 5 + 4 + 9) / 4 = 5 on both axes, exactly where the
// second member stands. The first member is deliberately elsewhere, so taking the front of the
// list would fail.
TEST_F(SquadStatesTest, WithoutGroundMoversTheLeaderIsTheMemberNearestTheMiddle) {
    std::unique_ptr<BotSquad> squad = SquadIn(std::make_unique<GroundSquadIdleState>(), "gunner",
                                              {Cells(2, 2), Cells(5, 5), Cells(4, 4), Cells(9, 9)});
    EXPECT_EQ(&GroundSquadState::ChooseLeader(*squad), squad->MemberList()[1].get());
}

// The first tick only changes from idle to attack; the ten after it give one order each. Once the
// target is hidden no more orders follow, five ticks pass in attack and the sixth switches to
// flee. The flee tick then adds the eleventh order, releases the member and returns to idle.
TEST_F(SquadStatesTest, GuardsChaseAVisibleTargetAndGiveUpOnTheSixthUnseenTick) {
    SimEntity* target = Enemy("target", Cells(6, 4));
    std::unique_ptr<BotSquad> squad = SquadIn(std::make_unique<GuardSquadIdleState>(), "gunner", {Cells(4, 4)});
    squad->TickIfMembers();
    ASSERT_TRUE(In<GuardSquadAttackState>(*squad));
    for (int32_t tick = 0; tick < 10; ++tick) squad->TickIfMembers();
    EXPECT_TRUE(In<GuardSquadAttackState>(*squad));
    EXPECT_EQ(squad->TargetEntity().get(), target);
    EXPECT_EQ(Issued().size(), 10u);

    target->Get<Spot>().visible = false;
    for (int32_t unseen = 1; unseen <= 5; ++unseen) {
        squad->TickIfMembers();
        EXPECT_TRUE(In<GuardSquadAttackState>(*squad)) << unseen;
    }
    squad->TickIfMembers();
    ASSERT_TRUE(In<GuardSquadFleeState>(*squad));
    EXPECT_EQ(Issued().size(), 10u);
    squad->TickIfMembers();
    EXPECT_TRUE(In<GuardSquadIdleState>(*squad));
    EXPECT_EQ(squad->MemberCount(), 0);
    EXPECT_EQ(Issued().size(), 11u);
}

// Registration comes before the squads are made. They are examined just as Squad returns them,
// without the state change SquadIn makes, so the state found is the one chosen for the kind.
TEST_F(SquadStatesTest, EachKindStartsInItsFamilysIdleState) {
    RegisterSquadStates();
    const std::pair<SquadKind, bool (*)(const BotSquad&)> cases[] = {
        {SquadKind::MainAttack, In<GroundSquadIdleState>},
        {SquadKind::Raid, In<GroundSquadIdleState>},
        {SquadKind::ListedGround, In<GroundSquadIdleState>},
        {SquadKind::Air, In<AirSquadIdleState>},
        {SquadKind::Guard, In<GuardSquadIdleState>}};
    for (auto [kind, in] : cases) EXPECT_TRUE(in(*world_.Squad(kind)));
}

} // namespace SquadStatesTests
} // namespace Veltor::Common
