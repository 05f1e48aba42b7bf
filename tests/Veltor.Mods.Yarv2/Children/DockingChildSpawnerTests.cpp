/*
 * Takes a carrier with two docking children through their life: built docked, launched one per
 * attack, retargeted, lost and rebuilt, or returned, healed and docked again. The spawner's
 * entries hold that state, and the parent's flags "docked" and "launching" mirror it, so the tests
 * compare the two. Attacks and arrivals are called directly on the spawner and on the return
 * action, without a real shot or flight. A tick usually follows before a child's place in the
 * world is checked, because entering and leaving the world are read after the frame has run.
 */
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Yarv2/Children/DockingChildSpawner.h"
#include "Veltor.Mods.Yarv2/Children/DockingChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/ReturnToParentAction.h"
#include "Veltor.Mods.Yarv2/Children/ReturningChildLink.h"
#include "Veltor.Mods.Yarv2/Children/ReturningChildLinkConfig.h"

#include "Veltor.Mods.Yarv2/Children/ChildWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor::Yarv2 {
namespace DockingChildSpawnerTests {

using Testing::ChildWorld;
using Testing::CountingAttack;
using Testing::FlagLevel;

// A carrier of two docking children ("drone", "scout") that launches on its
// primary mount, with the flags "launching" and "docked".
struct Carrier {
    // With -1 both children are built, with 0 none. The count has to be in the config before Make,
    // since the children are built docked when the parent is created.
    explicit Carrier(int32_t initialCount = -1) {
        config->ChildTypes = {"drone", "scout"};
        config->InitialCount = initialCount;
        config->LaunchingFlag = "launching";
        config->DockedFlag = "docked";
        config->EvaluateDefaultCondition();
        t.AddChild("drone", std::make_shared<ReturningChildLinkConfig>());
        t.AddChild("scout", std::make_shared<ReturningChildLinkConfig>());
        t.AddParent("carrier", config);
        t.w.Start();
        parent = &t.Make("carrier", t.w.viewer);
        spawner = &parent->Get<DockingChildSpawner>();
        enemy = t.Enemy(Int3Position(9000, 9000, 0));
    }
    // Passes the parent's own mount, whose armament the spawner compares with the config's
    // Armaments: "primary" launches, while "secondary" leaves the attack without effect.
    void Attack(const CommandTarget& target) {
        spawner->OnAttacking(*parent, target, parent->Get<Common::WeaponMount>());
    }
    CommandTarget AtEnemy() const { return CommandTarget::Entity(enemy->shared_from_this()); }
    // Requires that entry i holds a child; the pointer is null when the carrier was built with
    // none.
    SimEntity& Child(std::size_t i) const { return *spawner->DockingEntries()[i]->Child; }
    int Orders(std::size_t i) const { return Child(i).Get<CountingAttack>().Orders; }

    std::shared_ptr<DockingChildSpawnerConfig> config = std::make_shared<DockingChildSpawnerConfig>();
    ChildWorld t;
    SimEntity* parent = nullptr;
    DockingChildSpawner* spawner = nullptr;
    SimEntity* enemy = nullptr;
};

TEST(DockingChildSpawner, BuildsItsChildrenDockedAtCreation) {
    Carrier c;
    EXPECT_EQ(c.spawner->DockedCount(), 2);
    EXPECT_EQ(FlagLevel(*c.parent, "docked"), 2);
    EXPECT_FALSE(c.Child(0).InWorld());
    EXPECT_EQ(c.spawner->DockingEntries()[1]->ReturningLink, c.Child(1).GetOrDefault<ReturningChildLink>());
    EXPECT_EQ(c.spawner->DockingEntries()[1]->ReturningLink->DockingSpawner(), c.spawner);

    Carrier none(0); // no child, so none is ever lost, so none is ever built
    // 400 ticks are more than two rebuilding countdowns of 150, so a countdown started by mistake
    // would have built a child by now.
    none.t.Tick(400);
    EXPECT_EQ(none.spawner->DockedCount(), 0);
    EXPECT_EQ(none.spawner->ReplenishCountdown(), 0);
    EXPECT_EQ(none.spawner->DockingEntries()[0]->Child, nullptr);
}

TEST(DockingChildSpawner, LaunchesOneReadyChildPerAttackAndRetargetsThoseOut) {
    Carrier c;
    // Entry 0 comes first, and the second child stays docked although it is ready too. Marking the
    // entry and taking one docked flag, from 2 to 1, happen within the attack itself.
    c.Attack(c.AtEnemy());
    EXPECT_TRUE(c.spawner->DockingEntries()[0]->Launched);
    EXPECT_FALSE(c.spawner->DockingEntries()[1]->Launched);
    EXPECT_EQ(FlagLevel(*c.parent, "docked"), 1);
    c.t.Tick();
    EXPECT_TRUE(c.Child(0).InWorld());
    EXPECT_EQ(c.Orders(0), 1); // stopped, then sent at the target
    EXPECT_EQ(c.Child(0).Get<ReturningChildLink>().Target().TargetEntity().get(), c.enemy);

    // Another armament: nothing launches, nothing is retargeted.
    c.config->Armaments = {"secondary"};
    // The living spawner reads the shared config, so the changed Armaments apply to this attack
    // without building another carrier.
    c.Attack(CommandTarget::Position(Int3Position(8000, 3000, 0)));
    c.t.Tick();
    EXPECT_FALSE(c.spawner->DockingEntries()[1]->Launched);
    EXPECT_EQ(c.Orders(0), 1);

    // Every child out: an attack only retargets, and gives no token back.
    c.config->Armaments = {"primary"};
    // This launches the second child, which takes the last docked flag.
    c.Attack(c.AtEnemy());
    c.t.Tick();
    EXPECT_EQ(FlagLevel(*c.parent, "docked"), 0);
    // Both children are out, so the next attack orders each of them once, and the sum grows by 2.
    // No tick lies between, as the new orders are given within the attack.
    const int before = c.Orders(0) + c.Orders(1);
    c.Attack(CommandTarget::Position(Int3Position(8000, 3000, 0)));
    EXPECT_EQ(c.Orders(0) + c.Orders(1), before + 2);
    EXPECT_EQ(FlagLevel(*c.parent, "docked"), 0);
    // Several attacks still leave the level at 1, because the spawner holds a single launching
    // token.
    EXPECT_EQ(FlagLevel(*c.parent, "launching"), 1);
}

TEST(DockingChildSpawner, TheLaunchingFlagOutlastsTheLastLaunchBySixteenTicks) {
    Carrier c;
    c.Attack(c.AtEnemy());
    const int32_t token = c.spawner->LaunchingToken();
    // The second attack comes at tick 15, one tick before the flag would run out, and starts the
    // sixteen ticks again. The flag therefore holds for 15 more ticks and goes with the next one,
    // 31 ticks after the first attack.
    c.t.Tick(15);
    c.Attack(c.AtEnemy());
    // The same token shows that the time was extended; a second grant would have raised the level
    // to 2.
    EXPECT_EQ(c.spawner->LaunchingToken(), token);
    EXPECT_EQ(FlagLevel(*c.parent, "launching"), 1);
    c.t.Tick(15);
    EXPECT_EQ(FlagLevel(*c.parent, "launching"), 1);
    c.t.Tick();
    EXPECT_EQ(FlagLevel(*c.parent, "launching"), 0);
    EXPECT_EQ(c.spawner->LaunchingToken(), NoFlagToken);
}

TEST(DockingChildSpawner, ALostChildIsRebuiltOnceTheCountdownRunsOut) {
    Carrier c;
    // One child leaves per attack, so two attacks are needed to have both out and open to being
    // killed.
    c.Attack(c.AtEnemy());
    c.Attack(c.AtEnemy());
    c.t.Tick();
    Common::KillEntity(c.Child(0), c.enemy);
    EXPECT_EQ(c.spawner->ReplenishCountdown(), 150);
    c.t.Tick(50);
    Common::KillEntity(c.Child(1), c.enemy); // a running countdown is not restarted
    EXPECT_EQ(c.spawner->ReplenishCountdown(), 100);
    // The remaining 100 ticks use up the countdown, 150 after the first loss. It builds one child
    // only, and starts again at 150 because the other is still missing.
    c.t.Tick(100);
    EXPECT_EQ(c.spawner->DockedCount(), 1); // one rebuilt, docked; the countdown runs again for the other
    EXPECT_EQ(FlagLevel(*c.parent, "docked"), 1);
    EXPECT_EQ(c.spawner->ReplenishCountdown(), 150);
}

TEST(DockingChildSpawner, AReturningChildDocksHealedAndReloadedAtItsLivingParent) {
    Carrier c;
    c.Attack(c.AtEnemy());
    c.t.Tick();
    SimEntity& child = c.Child(0);
    auto& health = child.Get<Common::Health>();
    // Leaves 40 of 100 hit points, and the ammo pool starts empty, so the full values below can
    // only come from docking.
    health.ApplyDamage(child, c.enemy, DamageRecord({}, 60), true);
    auto action = std::make_shared<ReturnToParentAction>(child, *c.parent, c.spawner);
    action->OnArrived(child);
    c.t.Tick();
    EXPECT_FALSE(child.InWorld());
    EXPECT_FALSE(c.spawner->DockingEntries()[0]->Launched);
    EXPECT_EQ(c.spawner->DockingEntries()[0]->Cooldown, 150);
    EXPECT_EQ(health.HitPoints(), 100);
    EXPECT_EQ(child.Get<Common::AmmoPool>().RoundsLeft(), 5);
    EXPECT_EQ(FlagLevel(*c.parent, "docked"), 2);

    // A child of no entry, or a return without spawner, docks nothing.
    SimEntity& stranger = c.t.Make("drone", c.t.w.viewer);
    // This drone is of the right kind but belongs to no entry of the spawner. Its 40 hit points
    // must stay as they are, which shows that a refused docking does not heal either.
    stranger.Get<Common::Health>().ApplyDamage(stranger, c.enemy, DamageRecord({}, 60), true);
    EXPECT_FALSE(c.spawner->OnChildDocked(*c.parent, stranger));
    EXPECT_EQ(stranger.Get<Common::Health>().HitPoints(), 40);
    std::make_shared<ReturnToParentAction>(stranger, *c.parent, nullptr)->OnArrived(stranger);
    c.t.Tick();
    EXPECT_TRUE(stranger.InWorld());
    EXPECT_EQ(FlagLevel(*c.parent, "docked"), 2);
}

// Two returns of one child may both arrive within a frame (a return queued
// behind another): the child docks once, and the parent holds one docked
// flag per child it holds.
TEST(DockingChildSpawner, AChildArrivingTwiceInOneFrameDocksOnce) {
    Carrier c;
    c.Attack(c.AtEnemy());
    c.t.Tick();
    SimEntity& child = c.Child(0);
    // Both arrivals come before the tick, so the second one happens while the child has not yet
    // been seen to leave the world.
    std::make_shared<ReturnToParentAction>(child, *c.parent, c.spawner)->OnArrived(child);
    std::make_shared<ReturnToParentAction>(child, *c.parent, c.spawner)->OnArrived(child);
    c.t.Tick();
    EXPECT_FALSE(child.InWorld());
    EXPECT_EQ(c.spawner->DockedCount(), 2);
    EXPECT_EQ(FlagLevel(*c.parent, "docked"), 2);
    // A child already docked is refused, so the flag stays at 2 instead of counting it a second
    // time.
    EXPECT_FALSE(c.spawner->OnChildDocked(*c.parent, child));
    EXPECT_EQ(FlagLevel(*c.parent, "docked"), 2);
}

TEST(DockingChildSpawner, AChildWhoseParentDiedOnTheWayStaysOut) {
    Carrier c;
    // The children must outlive their parent here, or the child's survival would say nothing about
    // the return.
    c.config->KilledFate = ChildFate::Keep;
    c.Attack(c.AtEnemy());
    c.t.Tick();
    // Holds the child on its own account, so it can still be examined after the parent and its
    // entries are gone.
    std::shared_ptr<SimEntity> child = c.spawner->DockingEntries()[0]->Child;
    auto action = std::make_shared<ReturnToParentAction>(*child, *c.parent, c.spawner);
    // The action is made while the parent lives and arrives after its death, so it has to look at
    // the parent's state on arrival.
    Common::KillEntity(*c.parent, c.enemy);
    action->OnArrived(*child);
    c.t.Tick(2);
    EXPECT_TRUE(child->InWorld());
    EXPECT_FALSE(child->IsDead());
}

TEST(DockingChildSpawner, AStoppedChildHeadsHomeOnce) {
    Carrier c;
    c.Attack(c.AtEnemy());
    c.t.Tick();
    SimEntity& child = c.Child(0);
    auto& link = child.Get<ReturningChildLink>();
    // Stopping the child while it is out is enough to send it home.
    link.Stop(child);
    auto first = std::dynamic_pointer_cast<ReturnToParentAction>(child.CurrentAction());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent().get(), c.parent);
    link.ReturnToParent(child);
    // A second request keeps the very same action: a child already on its way does not start over.
    EXPECT_EQ(child.CurrentAction(), first);
}

} // namespace DockingChildSpawnerTests
} // namespace Veltor::Yarv2
