/*
 * Checks how a child obeys its link: when it passes a target on to its armaments, when it stops,
 * and what becomes of it when its parent dies or it is captured. Linked builds a parent with one
 * released child, either with the plain spawner and link or with the offset pair, and takes the
 * child and link from the spawner's entry. Tests then set targets on the link, kill the parent or
 * change the child's owner. Fates are read after a tick or two, while orders to the armaments are
 * counted at once.
 */
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Yarv2/Children/ChildLink.h"
#include "Veltor.Mods.Yarv2/Children/ChildLinkConfig.h"
#include "Veltor.Mods.Yarv2/Children/ChildSpawner.h"
#include "Veltor.Mods.Yarv2/Children/ChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildLink.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildLinkConfig.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildSpawner.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildSpawnerConfig.h"

#include "Veltor.Mods.Yarv2/Children/ChildWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace ChildLinkTests {

using Testing::ChildWorld;
using Testing::CountingAttack;

// A parent "carrier" with one released child "drone" of the link family:
// a ChildSpawner and ChildLink, or the offset pair.
struct Linked {
    // Builds one family or the other, depending on offset. A null linkConfig selects that family's
    // default link; a caller that passes its own must match it to offset. With attackNeedsFlag the
    // child's attack stays disabled until a flag is granted, and killedFate goes to the spawner,
    // not to the link.
    explicit Linked(bool offset, std::shared_ptr<ChildLinkConfig> linkConfig = nullptr, bool attackNeedsFlag = false,
                    int32_t killedFate = ChildFate::Kill) {
        if (offset) {
            auto config = std::make_shared<OffsetChildSpawnerConfig>();
            config->ChildTypes = {"drone"};
            config->KilledFate = killedFate;
            config->EvaluateDefaultConditions();
            t.AddChild("drone", linkConfig != nullptr ? linkConfig : std::make_shared<OffsetChildLinkConfig>(),
                       attackNeedsFlag);
            t.AddParent("carrier", config);
        } else {
            auto config = std::make_shared<ChildSpawnerConfig>();
            config->ChildTypes = {"drone"};
            config->KilledFate = killedFate;
            config->EvaluateDefaultCondition();
            t.AddChild("drone", linkConfig != nullptr ? linkConfig : std::make_shared<ChildLinkConfig>(),
                       attackNeedsFlag);
            t.AddParent("carrier", config);
        }
        // Both descriptors have to be registered before the world starts and the carrier is made
        // from them.
        t.w.Start();
        parent = &t.Make("carrier", t.w.viewer);
        // Both spawner types hand out entries that fit this base type, so only the fetching of the
        // spawner differs between the branches.
        SpawnEntry* entry = nullptr;
        if (offset) {
            auto& spawner = parent->Get<OffsetChildSpawner>();
            spawner.Replenish(*parent);
            entry = spawner.Entries()[0].get();
            spawner.ReleaseChild(*parent, *entry->Child, parent->CenterPosition());
        } else {
            auto& spawner = parent->Get<ChildSpawner>();
            spawner.Replenish(*parent);
            entry = spawner.Entries()[0].get();
            spawner.ReleaseChild(*parent, *entry->Child, parent->CenterPosition());
        }
        child = entry->Child;
        link = entry->Link;
        // A released child is not in the world until the next tick, so the fixture takes that tick
        // before a test begins.
        t.Tick();
    }
    CountingAttack& Attack() const { return child->Get<CountingAttack>(); }

    ChildWorld t;
    SimEntity* parent = nullptr;
    // Shared ownership lets a test still ask whether the child is dead after the world has dropped
    // it. The link points into this child and stays valid with it.
    std::shared_ptr<SimEntity> child;
    ChildLink* link = nullptr;
};

TEST(ChildLink, OrdersTheArmamentsOnlyWhenTheTargetChanges) {
    Linked l(false);
    SimEntity* enemy = l.t.Enemy(Int3Position(9000, 9000, 0));
    const CommandTarget atEnemy = CommandTarget::Entity(enemy->shared_from_this());
    l.link->SetTarget(*l.child, atEnemy);
    // A second target object for the same enemy counts as unchanged, so the comparison is by
    // content and the order count stays at 1.
    l.link->SetTarget(*l.child, CommandTarget::Entity(enemy->shared_from_this()));
    EXPECT_EQ(l.Attack().Orders, 1);

    const Int3Position spot(7000, 6000, 0);
    l.link->SetTarget(*l.child, CommandTarget::Position(spot));
    // The extra list of positions does not make this a new target: the spot is the same, so only
    // the first of these two calls gives an order, the second in total.
    l.link->SetTarget(*l.child, CommandTarget::PositionWithList(
                                    spot, std::make_shared<const std::vector<Int3Position>>(
                                              std::vector<Int3Position>{spot, Int3Position(7100, 6000, 0)})));
    EXPECT_EQ(l.Attack().Orders, 2);
    EXPECT_EQ(l.Attack().Last.Kind(), TargetKind::Terrain);

    // Changed, yet no longer valid: the child stops instead.
    const CommandTarget stale = CommandTarget::EntityWithGeneration(enemy->shared_from_this(), enemy->Generation() + 1);
    // The target carries a generation one higher than the enemy's, so it differs from the stored
    // one but is invalid. The order count stays at 2.
    l.link->SetTarget(*l.child, stale);
    EXPECT_EQ(l.Attack().Orders, 2);
    EXPECT_EQ(l.link->Target().Kind(), TargetKind::None);
    EXPECT_TRUE(l.child->IsIdle());
}

TEST(ChildLink, TheChildStopsWhenItsParentStopsAttacking) {
    for (bool offset : {false, true}) {
        SCOPED_TRACE(offset ? "offset" : "plain");
        Linked l(offset);
        l.link->SetTarget(*l.child, CommandTarget::Position(Int3Position(7000, 6000, 0)));
        // Makes sure that the child was busy before, otherwise being idle at the end would prove
        // nothing.
        ASSERT_FALSE(l.child->IsIdle());
        // The notice goes to the parent's listeners alone, so the child can stop only if one of
        // them passes it on to the link.
        for (Common::AttackListener& listener : l.parent->All<Common::AttackListener>())
            listener.AttackStopped(*l.parent, l.Attack());
        EXPECT_EQ(l.link->Target().Kind(), TargetKind::None);
        EXPECT_TRUE(l.child->IsIdle());
    }
}

TEST(ChildLink, ADisabledArmamentIsNotOrdered) {
    Linked l(false, nullptr, true);
    l.link->SetTarget(*l.child, CommandTarget::Position(Int3Position(7000, 6000, 0)));
    EXPECT_EQ(l.Attack().Orders, 0);
    // The link keeps the target even though no armament was ordered.
    EXPECT_EQ(l.link->Target().Kind(), TargetKind::Terrain);
}

TEST(ChildLink, TheParentsFateNeedsSomeoneToHandTheChildTo) {
    struct Case {
        const char* what;
        int32_t fate;
        int killer; // 0 none, 1 an enemy unit, 2 a unit of no owner
        // Lives and toEnemy are separate because a child may survive and yet stay with its old
        // owner, as it does when the killer is missing or has no owner.
        bool lives;
        bool toEnemy;
    };
    for (const Case& c : {Case{"change owner to the killer's", ChildFate::ChangeOwner, 1, true, true},
                          Case{"change owner without killer", ChildFate::ChangeOwner, 0, true, false},
                          Case{"change owner to nobody", ChildFate::ChangeOwner, 2, true, false},
                          Case{"kill by the killer", ChildFate::Kill, 1, false, false},
                          Case{"kill without killer", ChildFate::Kill, 0, false, false}}) {
        SCOPED_TRACE(c.what);
        Linked l(false, nullptr, false, c.fate);
        SimEntity* killer =
            c.killer == 0 ? nullptr : l.t.w.Unit(c.killer == 1 ? l.t.w.enemy : nullptr, Int3Position(9000, 9000, 0));
        Common::KillEntity(*l.parent, killer);
        l.t.Tick(2);
        EXPECT_EQ(!l.child->IsDead(), c.lives);
        EXPECT_EQ(l.child->Owner() == l.t.w.enemy, c.toEnemy);
        if (c.lives) {
            // A survivor that did not go to the enemy must still belong to the viewer, and not be
            // left without an owner.
            EXPECT_EQ(l.child->Owner() == l.t.w.viewer, !c.toEnemy);
        }
    }
}

TEST(ChildLink, ACapturedChildOfALiveParentDiesOnlyUnderAPlainLink) {
    struct Case {
        const char* what;
        bool offset;
        bool surviveCapture;
        bool lives;
    };
    for (const Case& c : {Case{"plain link", false, false, false}, Case{"plain link that survives", false, true, true},
                          Case{"offset link", true, false, true}}) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<ChildLinkConfig> link;
        if (c.offset)
            link = std::make_shared<OffsetChildLinkConfig>();
        else
            link = std::make_shared<ChildLinkConfig>();
        // The offset case leaves this false and still expects the child to live, so the setting
        // decides only for the plain link.
        link->SurviveCapture = c.surviveCapture;
        Linked l(c.offset, link);
        l.child->ChangeOwner(l.t.w.enemy);
        l.t.Tick();
        EXPECT_EQ(!l.child->IsDead(), c.lives);
    }
}

// Whether a selection or control group still keeps the dead parent in
// memory is this machine's own business: the captured child's fate must not
// follow it.
TEST(ChildLink, ACapturedOffsetChildOfADeadParentDiesWhetherOrNotTheParentIsStillHeld) {
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "the parent still held elsewhere" : "the parent held by nobody else");
        // With the Keep fate the parent's death spares the child, so a later death can come only
        // from the capture.
        Linked l(true, nullptr, false, ChildFate::Keep);
        std::shared_ptr<SimEntity> selection = l.parent->shared_from_this();
        // The test world holds a reference of its own; unless it is dropped, the parent would stay
        // in memory in both cases.
        std::erase(l.t.w.kept, selection);
        std::weak_ptr<SimEntity> parent = selection;
        if (!held) selection.reset();
        // The locked pointer lives until the call returns. From here on l.parent must not be used,
        // because in the unheld case the parent may be destroyed.
        Common::KillEntity(*parent.lock(), nullptr);
        l.t.Tick(2);
        ASSERT_FALSE(l.child->IsDead()) << "the parent's death alone keeps the child";
        // The same capture under a live parent leaves an offset child alive, as the test above
        // shows, so the parent's death makes the difference.
        l.child->ChangeOwner(l.t.w.enemy);
        l.t.Tick();
        EXPECT_TRUE(l.child->IsDead());
    }
}

TEST(ChildLink, AnOffsetChildHearsOfItsParentsDeathByItsFlag) {
    for (const char* flag : {"", "orphaned"}) {
        SCOPED_TRACE(flag);
        auto link = std::make_shared<OffsetChildLinkConfig>();
        link->ParentKilledFlag = flag;
        Linked l(true, link);
        const std::size_t flags = l.child->FlagLevels().Count();
        // Calling the link directly with Keep leaves the flag as the only effect to look for.
        l.link->OnParentKilled(*l.child, nullptr, ChildFate::Keep);
        const bool granted = !std::string(flag).empty();
        EXPECT_EQ(Testing::FlagLevel(*l.child, "orphaned"), granted ? 1 : 0);
        // Comparing the total count also catches a grant made under some other name.
        EXPECT_EQ(l.child->FlagLevels().Count(), flags + (granted ? 1u : 0u));
    }
}

} // namespace ChildLinkTests
} // namespace Veltor::Yarv2
