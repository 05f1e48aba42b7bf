/*
 * Checks one production item apart from the queue's own ticking: how a tick spends money, moves
 * the frames on and reports completion. ItemWorld makes items bound to the world's queue, and the
 * tests tick them by hand with the owner's account. An item fixes its build time in its first
 * tick, pays in step with its progress, and once finished runs its callback on later ticks.
 */
#include "Veltor.Mods.Common/Production/ProductionItem.h"

#include "QueueWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace ProductionItemTests {

using Testing::QueueWorld;
using Testing::SetSupply;

// An item of the queue's world, paid from the owner's account.
struct ItemWorld : QueueWorld {
    // The callback captures this world, so the item must not be ticked after the world is gone.
    ProductionItem Item(const std::string& name, int32_t price, const SupplySource* supply = nullptr) {
        return ProductionItem(queue, name, price, supply, [this] { ++completions; });
    }
    // What each tick takes from the account.
    std::vector<int32_t> Payments(ProductionItem& item, int ticks) {
        // Measures the change in cash, so money taken from stored resources would not show here.
        std::vector<int32_t> paid;
        for (int i = 0; i < ticks; ++i) {
            const int32_t before = Cash();
            item.Tick(Account(owner));
            paid.push_back(before - Cash());
        }
        return paid;
    }
    int completions = 0;
};

TEST(ProductionItemTest, PaymentsFollowTheFramesAndAddUpToThePrice) {
    struct Case {
        int32_t Cost;
        int32_t Duration;
        std::vector<int32_t> Payments;
    };
    // Before each frame is spent, the price still owed is price * frames left / frames total,
    // rounded down. For 100 over 3 that is 100, then 66, so the payments are 0 and 34; the last
    // frame takes the remaining 66, which also absorbs the rounding.
    const std::vector<Case> cases = {
        {100, 3, {0, 34, 66}},
        {10, 4, {0, 3, 2, 5}},
        {100, 0, {100}}, // no time: all in the first tick
        {100, -7, {100}},
        {100, -1, {}},                               // the duration follows the cost: 100 frames
        {2000000000, 3, {0, 666666667, 1333333333}}, // price x frames left leaves 32 bits
    };
    for (Case c : cases) {
        // An empty list stands for the case of 100 frames at a price of 100: nothing in the first,
        // 1 in the frames between and 2 in the last, which adds up to 0 + 98 + 2 = 100.
        if (c.Payments.empty()) {
            c.Payments.assign(static_cast<std::size_t>(c.Cost), 1);
            c.Payments.front() = 0;
            c.Payments.back() = 2;
        }
        ItemWorld t;
        t.Type("tank", c.Cost, c.Duration);
        t.Start();
        // More than the largest price, yet still within a signed 32-bit integer.
        t.Account(t.owner).SetCash(2100000000);
        ProductionItem item = t.Item("tank", c.Cost);
        const int frames = static_cast<int>(c.Payments.size());
        // Stops one tick short, so that the last tick can be shown to be the one that finishes the
        // item.
        std::vector<int32_t> paid = t.Payments(item, frames - 1);
        EXPECT_FALSE(item.Finished()) << c.Duration;
        paid.push_back(t.Payments(item, 1).front());
        EXPECT_EQ(paid, c.Payments) << c.Cost << " over " << c.Duration;
        EXPECT_TRUE(item.Finished());
        EXPECT_EQ(item.PriceLeft(), 0);
        EXPECT_EQ(item.FramesTotal(), std::max(c.Duration == -1 ? c.Cost : c.Duration, 1));
        EXPECT_EQ(t.completions, 0) << "the callback starts with the next tick";
        // A finished item takes no more money but calls back on every tick, so whoever owns it has
        // to remove it or accept repeated calls.
        EXPECT_EQ(t.Payments(item, 2), (std::vector<int32_t>{0, 0}));
        EXPECT_EQ(t.completions, 2);
    }
}

TEST(ProductionItemTest, AnItemMadeForALookedUpDescriptorIsTheItemMadeByItsName) {
    ItemWorld t;
    t.Type("tank", 100, 3)->PaletteOrder = 7;
    t.Start();
    t.Account(t.owner).SetCash(1000);
    const EntityDescriptor* descriptor = t.queue->FindDescriptor("tank");
    ASSERT_NE(descriptor, nullptr);
    ProductionItem byName = t.Item("tank", 100);
    // This constructor takes the queue and a descriptor already looked up; everything read from
    // the item must match the one made by name.
    ProductionItem byDescriptor(*t.queue, *descriptor, 100, nullptr, [&t] { ++t.completions; });
    EXPECT_EQ(byDescriptor.Name(), byName.Name());
    EXPECT_EQ(byDescriptor.Queue(), byName.Queue());
    EXPECT_EQ(byDescriptor.Descriptor(), byName.Descriptor());
    EXPECT_EQ(byDescriptor.Producible(), byName.Producible());
    EXPECT_EQ(byDescriptor.PaletteOrder(), 7);
    EXPECT_EQ(t.Payments(byDescriptor, 3), (std::vector<int32_t>{0, 34, 66}));
    EXPECT_TRUE(byDescriptor.Finished());
}

TEST(ProductionItemTest, TheBuildTimeIsFixedAtTheFirstTick) {
    ItemWorld t;
    t.Start();
    ProductionItem item = t.Item("tank", 100);
    EXPECT_FALSE(item.TimeFixed());
    // Until the first tick the total is a placeholder of 1, not the real build time.
    EXPECT_EQ(item.FramesTotal(), 1);
    t.queueConfig->QueueTimePercent = 200; // read when the item starts, not when it was made
    item.Tick(t.Account(t.owner));
    EXPECT_TRUE(item.TimeFixed());
    // The tank's 3 frames at 200 percent make 6, and the first tick has already used one of them.
    EXPECT_EQ(item.FramesTotal(), 6);
    EXPECT_EQ(item.FramesLeft(), 5);
}

TEST(ProductionItemTest, StoredResourcesPayFirstAndAreRemembered) {
    struct Case {
        int32_t Stored;
        int32_t Cash;
        bool Progress;
        int32_t PaidFromStorage;
        int32_t StoredAfter;
        int32_t CashAfter;
    };
    // With 30 stored, the cash pays the other 20: 1000 - 20 = 980. With 80 stored, the storage
    // covers all 50 and keeps 30.
    const std::vector<Case> cases = {
        {30, 1000, true, 30, 0, 980},
        {0, 1000, true, 0, 0, 950},
        {80, 0, true, 50, 30, 0},
        {10, 20, false, 0, 10, 20}, // short: nothing kept, no progress
    };
    for (const Case& c : cases) {
        ItemWorld t;
        // One frame for the whole price, so a single tick needs the full 50 and either finishes
        // the item or does nothing.
        t.Type("tank", 50, 1);
        t.Start();
        ResourceAccount& account = t.Account(t.owner);
        account.SetCapacity(1000);
        account.SetResources(c.Stored);
        account.SetCash(c.Cash);
        ProductionItem item = t.Item("tank", 50);
        item.Tick(account);
        EXPECT_EQ(item.Finished(), c.Progress) << c.Stored << "/" << c.Cash;
        EXPECT_EQ(item.FramesLeft(), c.Progress ? 0 : 1);
        EXPECT_EQ(item.PaidFromStorage(), c.PaidFromStorage);
        EXPECT_EQ(account.Resources(), c.StoredAfter);
        EXPECT_EQ(account.Cash(), c.CashAfter);
    }
}

TEST(ProductionItemTest, AShortSupplySlowsProgressAndStretchesTheShownTime) {
    ItemWorld t;
    t.queueConfig->ShortSupplyTimePercent = 300;
    t.Type("tank", 60, 6);
    t.Start();
    // The item holds a pointer to this supply and asks it again on later ticks, so it must outlive
    // the item.
    SetSupply supply;
    supply.Short = true;
    ProductionItem item = t.Item("tank", 60, &supply);
    std::vector<int32_t> left;
    for (int i = 0; i < 7; ++i) {
        item.Tick(t.Account(t.owner));
        left.push_back(item.FramesLeft());
    }
    // At 300 percent one tick in three makes progress: the first, fourth and seventh.
    EXPECT_EQ(left, (std::vector<int32_t>{5, 5, 5, 4, 4, 4, 3})) << "the first of every three frames";
    // The 3 frames left are shown as 9, the ticks they would take at this pace.
    EXPECT_EQ(item.ShownFramesLeft(), 9);
    // Three frames of progress paid 0, 10 and 10 of the 60.
    EXPECT_EQ(item.PriceLeft(), 40) << "paid only for frames of progress";
    // With the supply back, each tick counts again and the shown time equals the real frames left.
    supply.Short = false;
    item.Tick(t.Account(t.owner));
    item.Tick(t.Account(t.owner));
    EXPECT_EQ(item.FramesLeft(), 1);
    EXPECT_EQ(item.ShownFramesLeft(), 1);
}

TEST(ProductionItemTest, AnItemOnHoldWaitsButAFinishedOneStillCallsBack) {
    ItemWorld t;
    t.Type("tank", 10, 2);
    t.Start();
    ProductionItem item = t.Item("tank", 10);
    item.SetHold(true);
    // On hold neither money nor frames move, so the item later resumes exactly where it stood.
    EXPECT_EQ(t.Payments(item, 3), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(item.FramesLeft(), 2);
    item.SetHold(false);
    EXPECT_EQ(t.Payments(item, 2), (std::vector<int32_t>{0, 10}));
    // The finished state comes before the hold, so the callback still runs; a finished item on
    // hold would otherwise never be handed over.
    item.SetHold(true);
    item.Tick(t.Account(t.owner));
    EXPECT_EQ(t.completions, 1);
}

} // namespace ProductionItemTests
} // namespace Veltor::Common
