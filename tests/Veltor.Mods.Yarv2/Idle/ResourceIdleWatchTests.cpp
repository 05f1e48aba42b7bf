/*
 * Counts how long a gatherer stays idle under ResourceIdleWatch and checks when it is sent
 * gathering again. WatchWorld makes the watched gatherer, and Child links further gatherers to it,
 * whose load and owner decide which waiting time applies. RestartTick calls the watch by hand,
 * without advancing the world, so the tick numbers in the tests are exact. Other tests follow
 * links through replaced parents, compare the hashes of two equal worlds and check the validation
 * of the config.
 */
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Children/ChildLink.h"
#include "Veltor.Mods.Yarv2/Children/ChildLinkConfig.h"
#include "Veltor.Mods.Yarv2/Idle/ResourceIdleWatch.h"
#include "Veltor.Mods.Yarv2/Idle/ResourceIdleWatchConfig.h"

#include "Veltor.Mods.Yarv2/Idle/IdleWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Yarv2 {
namespace ResourceIdleWatchTests {

using Testing::IdleWorld;

struct WatchWorld {
    WatchWorld() {
        std::vector<std::unique_ptr<Object>> more;
        more.push_back(std::make_unique<ResourceIdleWatch>(t.watchConfig));
        gatherer = t.Gatherer(PackedCell(3, 3), std::move(more));
    }
    // A child of the gatherer that carries the given load.
    SimEntity* Child(int32_t load, ParticipantObject* owner = nullptr) {
        // The child is a full gatherer with its own tank, since its load is part of what makes a
        // link count. It gets no watch of its own.
        std::vector<std::unique_ptr<Object>> more;
        more.push_back(std::make_unique<ChildLink>(&linkConfig));
        SimEntity* child = t.Gatherer(PackedCell(10, 10), std::move(more));
        // The owner changes before the link is made, so the link is formed with the owner the case
        // asks for.
        if (owner != nullptr) child->SetOwner(owner);
        child->Get<ChildLink>().LinkToParent(*child, *gatherer, nullptr);
        if (load > 0) Common::ResourceGatherer::Require(*child).FillStorages(*child, {{"ore", load}});
        return child;
    }
    ResourceIdleWatch& Watch() { return gatherer->Get<ResourceIdleWatch>(); }
    // The tick (counted from now) on which gathering restarts, or 0.
    int32_t RestartTick(int32_t most = 1000) {
        // Counts from 1, which leaves 0 free to mean that the gatherer was still idle after the
        // last tick. World time stands still in this loop.
        for (int32_t tick = 1; tick <= most; ++tick) {
            Watch().Tick(*gatherer);
            if (!gatherer->IsIdle()) return tick;
        }
        return 0;
    }

    // Declared before the world, so it is destroyed after it: the links hold a pointer to this
    // config for as long as the children live.
    ChildLinkConfig linkConfig;
    IdleWorld t;
    SimEntity* gatherer = nullptr;
};

TEST(ResourceIdleWatch, AnUnlinkedGathererRestartsAfterTheThresholdALinkedOneAfterTheLimit) {
    struct Case {
        const char* name;
        int32_t childLoad; // -1: no child
        bool otherOwner;
        int32_t restart;
    };
    // Just a child that is both loaded and of the same owner moves the restart from 250 to 750
    // ticks. An empty child or one of another owner counts as no child at all.
    const Case cases[] = {
        {"no child", -1, false, 250},
        {"a loaded child", 5, false, 750},
        {"an empty child", 0, false, 250},
        {"a loaded child of another owner", 5, true, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WatchWorld w;
        if (c.childLoad >= 0) w.Child(c.childLoad, c.otherOwner ? w.t.enemy : nullptr);
        EXPECT_EQ(ResourceIdleWatch::IsLinked(*w.gatherer), c.restart == 750);
        EXPECT_EQ(w.RestartTick(), c.restart);
        EXPECT_TRUE(IdleWorld::IsGathering(w.gatherer));
        // The restart also sets the count back, so the next idle spell begins from zero.
        EXPECT_EQ(w.Watch().IdleTicks(), 0);
    }
}

TEST(ResourceIdleWatch, AResourceWithinTheRadiusKeepsTheCountAtZero) {
    WatchWorld w;
    w.t.Lay(PackedCell(3, 14), "gems"); // 11 cells away
    // The 600 ticks are far past the threshold of 250, so a count that was running would have
    // ended in a restart here.
    EXPECT_EQ(w.RestartTick(600), 0);
    EXPECT_EQ(w.Watch().IdleTicks(), 0);
    w.t.Field().cells.clear();
    // The full 250 ticks pass after the field is cleared, which shows that the earlier 600 were
    // not being counted in the background.
    EXPECT_EQ(w.RestartTick(), 250);
}

TEST(ResourceIdleWatch, AReplacedParentIsFollowedToItsReplacement) {
    WatchWorld w;
    SimEntity* old = w.t.Gatherer(PackedCell(6, 6));
    std::vector<std::unique_ptr<Object>> more;
    more.push_back(std::make_unique<ChildLink>(&w.linkConfig));
    SimEntity* child = w.t.Gatherer(PackedCell(10, 10), std::move(more));
    // The link goes to the old parent, so at first nothing ties the child to the watched gatherer;
    // the replacement set below makes the connection.
    child->Get<ChildLink>().LinkToParent(*child, *old, nullptr);
    Common::ResourceGatherer::Require(*child).FillStorages(*child, {{"ore", 3}});
    EXPECT_FALSE(ResourceIdleWatch::IsLinked(*w.gatherer));
    old->SetReplacedBy(w.gatherer->shared_from_this());
    EXPECT_TRUE(ResourceIdleWatch::IsLinked(*w.gatherer));
    // A chain that loops ends after the bound.
    w.gatherer->SetReplacedBy(old->shared_from_this());
    // The old parent now points to the gatherer and the gatherer back to it, so a walk without a
    // bound would never return. The answer itself is left open; it just has to come.
    EXPECT_NO_THROW(ResourceIdleWatch::IsLinked(*w.gatherer));
    // Cuts the loop, so the teardown starts from a chain that has an end.
    w.gatherer->SetReplacedBy(nullptr);
}

// A parent that turned into the gatherer is gone from the world; whether
// something else still keeps it in memory must not change the answer.
TEST(ResourceIdleWatch, AReplacedParentLinksWhetherOrNotItIsStillHeld) {
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "the old parent still held elsewhere" : "the old parent held by nobody else");
        WatchWorld w;
        SimEntity* old = w.t.Gatherer(PackedCell(6, 6));
        std::vector<std::unique_ptr<Object>> more;
        more.push_back(std::make_unique<ChildLink>(&w.linkConfig));
        SimEntity* child = w.t.Gatherer(PackedCell(10, 10), std::move(more));
        child->Get<ChildLink>().LinkToParent(*child, *old, nullptr);
        Common::ResourceGatherer::Require(*child).FillStorages(*child, {{"ore", 3}});
        old->SetReplacedBy(w.gatherer->shared_from_this());
        // Taken before the fixture's own reference is erased. From here on this pointer keeps the
        // old parent in memory, and it is what makes Destroyed() readable after the tick.
        std::shared_ptr<SimEntity> selection = old->shared_from_this();
        std::erase(w.t.kept, selection);
        old->Destroy();
        w.t.World().Tick();
        ASSERT_TRUE(selection->Destroyed());
        // Drops the test's last reference in the case where nobody holds the parent. The link must
        // then be answered without the old entity being kept alive by this test.
        if (!held) selection.reset();
        EXPECT_TRUE(ResourceIdleWatch::IsLinked(*w.gatherer));
    }
}

TEST(ResourceIdleWatch, TheCountersEnterTheSynchronisationHash) {
    WatchWorld first, second;
    first.t.Tick();
    second.t.Tick();
    ASSERT_EQ(first.t.World().SyncHash(), second.t.World().SyncHash());
    // Just one of the two watches gets an extra tick. Both worlds then advance by the same frame,
    // so the idle count is what sets them apart.
    first.Watch().Tick(*first.gatherer);
    first.t.Tick();
    second.t.Tick();
    EXPECT_NE(first.t.World().SyncHash(), second.t.World().SyncHash()) << "the hash misses the idle watch";
}

TEST(ResourceIdleWatch, TheRulesRefuseANegativeWatchRadius) {
    ResourceIdleWatchConfig config;
    EXPECT_NO_THROW(config.Validate("miner"));
    config.WatchRadius = -1;
    EXPECT_THROW(config.Validate("miner"), ContentError);
}

} // namespace ResourceIdleWatchTests
} // namespace Veltor::Yarv2
