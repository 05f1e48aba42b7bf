/*
 * Drives a production queue on a factory with start, pause and cancel commands and with world
 * ticks, then checks the queued items, the owner's money, the units made and the notices heard.
 * Tests set their configurations and types first, because Start builds the world and the factory
 * from them, and only then order and tick. Start gives each participant 10000 cash, which is the
 * base of most sums checked here. Unless a test sets ChargeWhenQueued, an item is paid for in
 * parts while it is being built, so an item still waiting behind the head has cost nothing.
 */
#include "Veltor.Mods.Common/Production/ProductionQueue.h"

#include "Veltor.Game/Simulation/Components/HealthSource.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/Placement/PlacementRuleConfigs.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteSourceConfig.h"
#include "Veltor.Mods.Common/Production/StructureConfig.h"

#include "QueueWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace ProductionQueueTests {

using Testing::QueueWorld;
using Names = std::vector<std::string>;

// A type that takes a place in the world: without an exit it cannot leave
// the factory.
class PlacedConfig final : public ComponentConfig, public MoverConfig {
public:
    // Every cell may be entered, so a refusal to release this type cannot come from a blocked
    // cell.
    bool CanEnterCell(const SimulationWorld&, PackedCell, uint8_t, const SimEntity*, int32_t) const override {
        return true;
    }
    bool UsesSlots() const override { return false; }
    std::unique_ptr<Object> Create(EntityInitContext&) const override {
        return std::make_unique<ConfiguredValues>(this);
    }
    static const TypeInfo& StaticType() {
        // The local static is set up once, on the first call. It lists the C++ bases again by
        // hand, so a change to the bases of the class has to be made here too.
        static const TypeInfo& info =
            TypeInfo::Describe<PlacedConfig>("QueueTestPlaced").Base<ComponentConfig>().Interface<MoverConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A health the test kills.
class Mortal final : public Object, public HealthSource {
public:
    bool IsDead() const override { return dead; }
    int32_t DamageState() const override { return dead ? 32 : 1; }
    void ApplyDamage(SimEntity&, SimEntity*, const DamageRecord&, bool) override {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Mortal>("QueueTestMortal").Interface<HealthSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // A test writes this straight into the running component, and IsDead and DamageState answer
    // from it at the next call without any damage being applied.
    bool dead = false;
};

// Name and owner both have to match, so a unit that has changed sides or is still in the queue
// adds nothing.
int CountOwned(QueueWorld& t, const std::string& name, ParticipantObject* owner) {
    int n = 0;
    for (const auto& [id, e] : t.w.World().EntitiesById())
        if (e->DescriptorName() == name && e->Owner() == owner) ++n;
    return n;
}

TEST(ProductionQueueTest, StartCommandsQueueWithinTheLimits) {
    // Queued is ordered first and Extra is the order under test. A zero LengthCap or BuildLimit
    // sets no limit: the per-type row has both at 0 and still queues two items.
    struct Case {
        const char* What;
        uint32_t Extra;
        int32_t LengthCap;
        int32_t PerTypeCap;
        int32_t BuildLimit;
        int Owned;
        uint32_t Queued;
        std::size_t Expected;
    };
    // Owned and queued units both count against a build limit. With a limit of 3 and one tank
    // owned, an order of 5 leaves 3 - 1 = 2 items; with a limit of 2, one owned and one queued,
    // nothing more fits.
    const std::vector<Case> cases = {
        {"no count", 0, 0, 999, 0, 0, 0, 0},
        {"length cap", 5, 3, 999, 0, 0, 1, 3},
        {"per-type cap", 5, 0, 2, 0, 0, 0, 2},
        {"build limit reached", 1, 0, 999, 2, 1, 1, 1},
        {"build limit leaves two", 5, 0, 999, 3, 1, 0, 2},
    };
    for (const Case& c : cases) {
        QueueWorld t;
        t.queueConfig->LengthCap = c.LengthCap;
        t.queueConfig->PerTypeCap = c.PerTypeCap;
        t.Type("tank", 100, 3)->BuildLimit = c.BuildLimit;
        t.Start();
        for (int i = 0; i < c.Owned; ++i) t.Make("tank", t.owner);
        if (c.Queued > 0) t.Order("tank", c.Queued);
        t.Order("tank", c.Extra);
        EXPECT_EQ(t.queue->QueuedItems().size(), c.Expected) << c.What;
    }
}

TEST(ProductionQueueTest, AStartWithoutTheQueuedFlagGoesRightBehindTheHead) {
    // The counts cover an empty queue, a head alone and a head with followers. The order of 0
    // jeeps adds nothing.
    for (uint32_t before : {0u, 1u, 3u}) {
        QueueWorld t;
        t.Type("jeep", 50, 2);
        t.Start();
        t.Order("jeep", before);
        t.Order("tank", 1, false);
        Names expected(before, "jeep");
        // The tank belongs at index 0, 1 and 1 for 0, 1 and 3 jeeps, so three jeeps give jeep,
        // tank, jeep, jeep.
        expected.insert(expected.begin() + (before >= 2 ? 1 : before), "tank");
        EXPECT_EQ(t.Names(), expected) << before << " queued before";
    }
}

// An order of many items without the queued flag leaves the queue as that
// many orders of one would: each item right behind the head, the later ahead
// of the earlier, each paid as it came (the storage pays the first ones), and
// merged into a repeating item past the merge count.
TEST(ProductionQueueTest, AnOrderWithoutTheQueuedFlagLandsAsItsItemsOneByOneWould) {
    // The storage share is compared along with the name, because it shows the sequence in which
    // the items were charged, which the names alone do not.
    struct Item {
        std::string Name;
        int32_t PaidFromStorage;
        bool operator==(const Item&) const = default;
    };
    const auto state = [](QueueWorld& t) {
        std::vector<Item> items;
        for (const ProductionItem& item : t.queue->QueuedItems())
            items.push_back({item.Name() + (item.Looping() ? "*" : ""), item.PaidFromStorage()});
        return std::pair(items, t.Cash());
    };
    // With a merge count of 6, an order of 4 stays below it while 9 and 1000 go past it. A
    // thousand tanks would cost 100000 against 10000 cash, so without merging the largest order
    // also outruns the account.
    for (const int32_t merge : {-1, 6})
        for (const uint32_t before : {0u, 1u, 3u})
            for (const uint32_t count : {4u, 9u, 1000u}) {
                QueueWorld order, single;
                for (QueueWorld* t : {&order, &single}) {
                    t->queueConfig->ChargeWhenQueued = true;
                    t->queueConfig->LoopMergeCount = merge;
                    t->Type("jeep", 50, 2);
                    t->Start();
                    t->Account(t->owner).SetResources(250);
                    t->Order("jeep", before);
                }
                order.Order("tank", count, false);
                for (uint32_t i = 0; i < count; ++i) single.Order("tank", 1, false);
                EXPECT_EQ(state(order), state(single)) << merge << " " << before << " " << count;
            }
}

TEST(ProductionQueueTest, StartsThatDoNotApplyAreDroppedQuietly) {
    QueueWorld t;
    // The targets fail for different reasons: rock has a price but no ProducibleConfig, boat
    // belongs to another queue type, and nothing in the world provides the radar that locked asks
    // for.
    t.w.AddDescriptor("rock", {std::make_shared<PriceConfig>()});
    auto boat = t.Type("boat", 10, 1);
    boat->QueueTypes = {"naval"};
    t.Type("^template", 10, 1);
    t.Type("locked", 10, 1)->Prerequisites = {"radar"};
    t.Start();
    for (const char* target : {"unknown", "rock", "boat", "^template", "locked", ""})
        EXPECT_NO_THROW(t.Order(target, 1)) << target;
    t.Send("SomethingElse", "tank", 1);
    EXPECT_TRUE(t.Names().empty());

    // Built by hand because Send sets a target text on its records; this one carries a count and
    // no text.
    CommandRecord noText = CommandRecord::CreateBasic(std::string(ProductionQueue::StartCommand), t.factory, false);
    noText.SetExtraData(1);
    EXPECT_NO_THROW(t.factory->DeliverCommand(noText));
    EXPECT_TRUE(t.Names().empty());
}

TEST(ProductionQueueTest, AQueueOfAFactionItDoesNotAllowIgnoresCommands) {
    QueueWorld t;
    // The owner's faction is not in this list, which makes the whole queue inactive instead of
    // refusing single types.
    t.queueConfig->AllowedFactions = {"navy"};
    t.Start();
    EXPECT_FALSE(t.queue->Active());
    EXPECT_FALSE(t.queue->FactionAllowed());
    t.Order("tank", 1);
    EXPECT_TRUE(t.Names().empty());
    EXPECT_TRUE(t.queue->ListedTypes().empty()) << "an inactive queue has no catalogue";
}

TEST(ProductionQueueTest, NoCommandTakesTheQueuePastItsFixedLength) {
    for (bool unlockAll : {true, false}) {
        QueueWorld t;
        // Zero lifts the per-type cap, so that MaxLength and not this cap ends the order.
        t.queueConfig->PerTypeCap = 0;
        t.Start();
        if (unlockAll) t.UnlockAll();
        // The largest 32-bit count: the queue has to stop adding at MaxLength instead of working
        // through four billion items. Cash does not end the order earlier, since nothing is
        // charged when an item is queued.
        t.Order("tank", 0xFFFFFFFFu);
        EXPECT_EQ(t.queue->QueuedItems().size(), std::size_t(ProductionQueue::MaxLength)) << unlockAll;
        // Without the queued flag items go in behind the head, a different position that has to
        // respect the full length as well.
        t.Order("tank", 5, false);
        EXPECT_EQ(t.queue->QueuedItems().size(), std::size_t(ProductionQueue::MaxLength)) << unlockAll;
    }
}

TEST(ProductionQueueTest, EnoughStartsMergeIntoOneRepeatingItemThatACancelSplits) {
    QueueWorld t;
    t.queueConfig->ChargeWhenQueued = true;
    t.queueConfig->LoopMergeCount = 3;
    t.Start();
    t.Order("tank", 3);
    EXPECT_EQ(t.Names(), (Names{"tank", "tank", "tank"}));
    EXPECT_EQ(t.Cash(), 9700);
    // The fourth tank goes past the merge count of 3. The three paid items give back 300 and the
    // single repeating one costs 100, so cash rises from 9700 to 9900.
    t.Order("tank", 1);
    EXPECT_EQ(t.Names(), (Names{"tank*"}));
    EXPECT_EQ(t.Cash(), 9900) << "the three merged items are refunded";
    t.Order("tank", 2);
    EXPECT_EQ(t.Names(), (Names{"tank*"}));
    EXPECT_EQ(t.Cash(), 9900) << "items a repeating item already makes are not charged";

    // The cancel does not simply remove the repeating item but leaves as many plain ones as the
    // merge count. One tank had been paid for and three are now queued, so another 200 is taken.
    t.Send(ProductionQueue::CancelCommand, "tank", 1);
    EXPECT_EQ(t.Names(), (Names{"tank", "tank", "tank"}));
    EXPECT_EQ(t.Cash(), 9700) << "the split-off copies are paid for";
}

// The items of one order past the merge are refused as a later order's are;
// an order of a thousand ends at the first refusal.
TEST(ProductionQueueTest, AnOrderPastTheMergeCountLeavesOneRepeatingItemPaidOnce) {
    for (const uint32_t count : {5u, 1000u}) {
        QueueWorld t;
        t.queueConfig->ChargeWhenQueued = true;
        t.queueConfig->LoopMergeCount = 3;
        t.Type("jeep", 100, 3);
        t.Start();
        // Merging goes by name, so the jeep keeps its place and its own payment. One jeep and one
        // repeating tank at 100 each leave 9800, however many tanks were ordered.
        t.Order("jeep", 1);
        t.Order("tank", count);
        EXPECT_EQ(t.Names(), (Names{"jeep", "tank*"})) << count;
        EXPECT_EQ(t.Cash(), 10000 - 100 - 100) << count;
    }
}

TEST(ProductionQueueTest, WithAMergeCountOfZeroTheFirstItemRepeatsAndIsRenewedWhenDelivered) {
    QueueWorld t;
    t.queueConfig->LoopMergeCount = 0;
    t.Type("tank", 10, 1);
    t.Start();
    t.Order("tank", 1);
    EXPECT_EQ(t.Names(), (Names{"tank*"}));
    t.Tick(2); // done, then delivered
    EXPECT_EQ(CountOwned(t, "tank", t.owner), 1);
    EXPECT_EQ(t.Names(), (Names{"tank*"}));
    EXPECT_FALSE(t.queue->HeadItem()->Finished()) << "a fresh item";
    t.Tick(2);
    EXPECT_EQ(CountOwned(t, "tank", t.owner), 2);
    // Four ticks are two rounds of building and delivering at 10 each. The third item has been
    // queued but not worked on, so it has cost nothing yet.
    EXPECT_EQ(t.Cash(), 9980);
}

TEST(ProductionQueueTest, ARepeatingItemPaidWhenQueuedEndsWhenTheAccountCannotPayAgain) {
    QueueWorld t;
    t.queueConfig->ChargeWhenQueued = true;
    t.queueConfig->LoopMergeCount = 0;
    t.Type("tank", 100, 1);
    t.Start();
    // Set after Start, which would overwrite it with 10000. The 150 pays for one tank and leaves
    // 50, too little for the 100 that the renewal costs.
    t.Account(t.owner).SetCash(150);
    t.Order("tank", 1);
    EXPECT_EQ(t.Cash(), 50);
    t.Tick(2);
    EXPECT_EQ(CountOwned(t, "tank", t.owner), 1);
    EXPECT_TRUE(t.Names().empty());
    EXPECT_EQ(t.Cash(), 50);
}

TEST(ProductionQueueTest, CancelTakesTheLastItemsOfTheNameAndRefundsWhatWasPaid) {
    QueueWorld t;
    t.Type("jeep", 50, 2);
    t.Start();
    t.Order("tank", 1);
    t.Order("jeep", 1);
    t.Order("tank", 1);
    t.Tick(2);
    // Two of the three frames have taken 34 of the first tank's 100. The jeep and the second tank
    // are still unpaid.
    EXPECT_EQ(t.Cash(), 9966);
    t.Send(ProductionQueue::PauseCommand, "tank", 1);
    EXPECT_TRUE(t.queue->QueuedItems()[0].OnHold()) << "pause takes the first of the name";
    // Cancel works from the back, so this removes the unpaid last tank and leaves the paused,
    // partly paid one at the head.
    t.Send(ProductionQueue::CancelCommand, "tank", 1);
    EXPECT_EQ(t.Names(), (Names{"tank", "jeep"}));
    // Only one tank is left for a count of three. The surplus is ignored, the jeep is not touched,
    // and the 34 already paid comes back.
    t.Send(ProductionQueue::CancelCommand, "tank", 3);
    EXPECT_EQ(t.Names(), (Names{"jeep"}));
    EXPECT_EQ(t.Cash(), 10000);
    t.Send(ProductionQueue::CancelCommand, "jeep", 0);
    EXPECT_EQ(t.Names(), (Names{"jeep"}));
}

TEST(ProductionQueueTest, ARefundFillsStorageUpToTheCapacityAndPaysTheCashPartInFull) {
    QueueWorld t;
    t.queueConfig->ChargeWhenQueued = true;
    t.Start();
    ResourceAccount& account = t.Account(t.owner);
    account.SetCapacity(100);
    account.SetResources(80);
    account.SetCash(1000);
    // The storage pays first: 80 of the 100 comes from it and the remaining 20 from cash.
    t.Order("tank", 1);
    ASSERT_EQ(t.queue->HeadItem()->PaidFromStorage(), 80);
    EXPECT_EQ(account.Resources(), 0);
    EXPECT_EQ(account.Cash(), 980);
    // Refunding 80 on top of 60 would make 140, so the storage stops at its capacity of 100 and
    // the other 40 is lost. It does not turn into cash, which gets back just the 20 it paid.
    account.SetResources(60);
    t.Send(ProductionQueue::CancelCommand, "tank", 1);
    EXPECT_EQ(account.Resources(), 100);
    EXPECT_EQ(account.Cash(), 1000);
}

TEST(ProductionQueueTest, WithoutAProducerOfItsTypeTheQueueEmptiesEveryFrame) {
    QueueWorld t;
    t.Start(false);
    // The queue still takes orders before its first tick; that tick finds no producer, empties it
    // and makes it inactive, so the later order is refused at once.
    t.Order("tank", 2);
    EXPECT_EQ(t.Names(), (Names{"tank", "tank"}));
    t.Tick();
    EXPECT_TRUE(t.Names().empty());
    EXPECT_FALSE(t.queue->Active());
    EXPECT_EQ(t.Cash(), 10000);
    t.Order("tank", 1);
    EXPECT_TRUE(t.Names().empty());
}

TEST(ProductionQueueTest, AFinishedItemIsDeliveredAtTheFrameEndWithTheDoneNotice) {
    QueueWorld t;
    t.Start();
    t.Order("tank", 1);
    // Three ticks finish the three-frame build, and the release comes with the fourth. Tests that
    // want a delivered unit need one tick more than its build time.
    t.Tick(3);
    ASSERT_TRUE(t.queue->HeadItem()->Finished());
    EXPECT_EQ(CountOwned(t, "tank", t.owner), 0);
    t.Tick();
    EXPECT_TRUE(t.Names().empty());
    EXPECT_EQ(CountOwned(t, "tank", t.owner), 1);
    EXPECT_EQ(t.Cash(), 9900);
    EXPECT_EQ(t.Heard(), (Names{"Multi1 hears Ready", "Multi1 reads Unit ready."}));
}

TEST(ProductionQueueTest, AFinishedStructureWaitsAtTheHeadForItsPlacement) {
    QueueWorld t;
    t.Type("wall", 10, 1, {std::make_shared<StructureConfig>()});
    t.Start();
    t.Order("wall", 1);
    // One tick builds the wall. The other four give a second notice or an unwanted release time to
    // show up.
    t.Tick(5);
    EXPECT_EQ(t.Names(), (Names{"wall"}));
    EXPECT_EQ(t.Heard(), (Names{"Multi1 hears Ready", "Multi1 reads Unit ready."})) << "once";
    EXPECT_EQ(CountOwned(t, "wall", t.owner), 0);
    // Ticks alone leave the finished structure at the head; this call is what takes it off.
    t.queue->Retire(*t.queue->HeadItem());
    EXPECT_TRUE(t.Names().empty());
}

TEST(ProductionQueueTest, AnItemTheProducerCannotReleaseStaysDoneWithOneStuckNotice) {
    QueueWorld t;
    // The factory has a spawner but no exit configured, which is enough for a plain type and not
    // for one with a MoverConfig.
    t.Type("walker", 10, 1, {std::make_shared<PlacedConfig>()});
    t.Start();
    t.Order("walker", 1);
    t.Tick(5);
    EXPECT_EQ(t.Names(), (Names{"walker"}));
    EXPECT_TRUE(t.queue->HeadItem()->Finished());
    EXPECT_EQ(t.Heard(), (Names{"Multi1 hears Blocked", "Multi1 reads Unable to build."}));
}

TEST(ProductionQueueTest, AFinishedItemOfADeadProducerIsCancelledWithARefund) {
    QueueWorld t;
    // Has to be added before Start, which builds the factory from these extras; the parts Start
    // adds itself include no health.
    t.factoryExtras.push_back(std::make_shared<Testing::MadeBy>([] { return std::make_unique<Mortal>(); }));
    t.Type("tank", 100, 1);
    t.Start();
    t.Order("tank", 1);
    t.Tick();
    ASSERT_TRUE(t.queue->HeadItem()->Finished());
    EXPECT_EQ(t.Cash(), 9900);
    // The item is finished but not yet released, so the death falls between completion and
    // delivery.
    t.factory->Get<Mortal>().dead = true;
    t.Tick();
    EXPECT_TRUE(t.Names().empty());
    EXPECT_EQ(t.Cash(), 10000);
    EXPECT_EQ(CountOwned(t, "tank", t.owner), 0);
    EXPECT_EQ(t.Heard(), (Names{"Multi1 hears Blocked", "Multi1 reads Unable to build."}));
}

TEST(ProductionQueueTest, LeavingTheWorldRefundsEverything) {
    QueueWorld t;
    t.Start();
    t.Order("tank", 2);
    t.Tick(2);
    EXPECT_EQ(t.Cash(), 9966);
    // The removal itself refunds the 34 paid, with no further tick. The test's shared pointer
    // keeps the factory alive, so its queue can still be read afterwards.
    t.w.World().RemoveEntity(*t.factory);
    EXPECT_TRUE(t.Names().empty());
    EXPECT_FALSE(t.queue->Active());
    EXPECT_EQ(t.Cash(), 10000);
}

TEST(ProductionQueueTest, ItemsThatAreNoLongerUnlockedAreRefundedAndDroppedWithoutRenewal) {
    QueueWorld t;
    t.queueConfig->LoopMergeCount = 0;
    t.w.AddDescriptor("radar", {std::make_shared<PrerequisiteSourceConfig>()});
    t.Type("tank", 100, 3)->Prerequisites = {"radar"};
    t.Start();
    // The radar has to stand before the order is given, or the tank would be locked and the order
    // dropped.
    std::shared_ptr<SimEntity> radar = t.Make("radar", t.owner);
    t.Order("tank", 1);
    t.Tick(2);
    ASSERT_EQ(t.Names(), (Names{"tank*"}));
    EXPECT_EQ(t.Cash(), 9966);
    t.w.World().RemoveEntity(*radar);
    // A repeating item normally renews itself when it leaves the queue by delivery. Here it must
    // not, since the renewed item would be locked as well.
    t.Tick();
    EXPECT_TRUE(t.Names().empty());
    EXPECT_EQ(t.Cash(), 10000);
}

TEST(ProductionQueueTest, AnOwnerChangeRefundsTheOldOwnerAndFollowsTheNewOne) {
    QueueWorld t;
    t.Start();
    t.Order("tank", 1);
    t.Tick(2);
    EXPECT_EQ(t.Cash(), 9966);
    // The 34 already paid has to go back before the queue switches accounts, or the new owner
    // would receive the old owner's money.
    t.factory->ChangeOwner(t.other);
    EXPECT_EQ(t.Cash(), 10000);
    EXPECT_TRUE(t.Names().empty());
    EXPECT_TRUE(t.Registry(t.owner).Entries().empty()) << "the old registry no longer calls the queue";
    ASSERT_EQ(t.Registry(t.other).Entries().size(), 1u);
    EXPECT_EQ(t.queue->Account(), &t.Account(t.other));
    EXPECT_TRUE(t.queue->IsUnlocked(t.Descriptor("tank")));
    t.Order("tank", 1);
    t.Tick(2);
    EXPECT_EQ(t.Account(t.other).Cash(), 9966);
    EXPECT_EQ(t.Cash(), 10000);
}

TEST(ProductionQueueTest, ADisposedQueueLeavesTheRegistry) {
    QueueWorld t;
    t.Start();
    ASSERT_EQ(t.Registry(t.owner).Entries().size(), 1u);
    t.factory->Destroy();
    // After this tick the registry must hold no entry for the queue, because Update calls the
    // entries it still has.
    t.Tick();
    EXPECT_TRUE(t.Registry(t.owner).Entries().empty());
    EXPECT_NO_THROW(t.Registry(t.owner).Update());
}

} // namespace ProductionQueueTests
} // namespace Veltor::Common
