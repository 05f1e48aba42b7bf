/*
 * Checks three queue variants: one on the participant entity that uses the owner's producers, one
 * that lets its items take turns, and one that does both. VariantWorld puts the variant's
 * configuration in place before Start builds the world, and its helpers then address the entity
 * that holds the variant. Tests set up types, call Start, order and tick, and compare the item
 * order and the frames left, which together show whose turn it was. A variant on the participant
 * entity needs one tick before it accepts orders.
 */
#include "Veltor.Mods.Common/Production/ProducerQueue.h"
#include "Veltor.Mods.Common/Production/RoundRobinProducerQueue.h"
#include "Veltor.Mods.Common/Production/RoundRobinQueue.h"

#include "QueueWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace QueueVariantTests {

using Testing::QueueWorld;
using Names = std::vector<std::string>;

// A queue of the configuration on the owner's participant entity, whose
// first producer is the factory; or, for a queue that needs producers of its
// own, on the factory in place of its queue.
template <class Queue, class Config, bool OnFactory = false>
struct VariantWorld : QueueWorld {
    // The variant member is ready here, since members are initialised before the constructor body
    // runs. On the factory it replaces queueConfig and with it the notice texts that QueueWorld
    // set. Both branches are compiled for each instantiation, so Config must convert to
    // ProductionQueueConfig even where the queue goes to the participant.
    VariantWorld() {
        variant->QueueKind = "vehicle";
        if (OnFactory)
            queueConfig = variant;
        else
            playerExtras.push_back(variant);
    }
    // Usable only after Start, which sets factory and owner.
    SimEntity& Holder() { return OnFactory ? *factory : *owner->ParticipantEntity(); }
    Queue& Variant() { return Holder().template Get<Queue>(); }
    // Hides the Order of QueueWorld, which addresses the factory. With the variant on the
    // participant entity the factory still has a vehicle queue of its own, and that one must not
    // receive the order. The queued flag is set, so items join at the end.
    void Order(const std::string& target, uint32_t count) {
        SimEntity& own = Holder();
        CommandRecord record =
            CommandRecord::CreateBasic(std::string(ProductionQueue::StartCommand), own.shared_from_this(), true);
        record.SetTargetText(target);
        record.SetExtraData(count);
        own.DeliverCommand(record);
    }
    std::vector<int32_t> FramesLeft() {
        std::vector<int32_t> left;
        for (const ProductionItem& item : Variant().QueuedItems()) left.push_back(item.FramesLeft());
        return left;
    }
    std::vector<std::string> VariantNames() {
        std::vector<std::string> names;
        for (const ProductionItem& item : Variant().QueuedItems()) names.push_back(item.Name());
        return names;
    }
    int Made(const std::string& name) {
        int n = 0;
        for (const auto& [id, e] : w.World().EntitiesById())
            if (e->DescriptorName() == name && e->Owner() == owner) ++n;
        return n;
    }
    // The descriptor shares this object, so a change made after Start still reaches the running
    // queue.
    std::shared_ptr<Config> variant = std::make_shared<Config>();
};

using ProducerWorld = VariantWorld<ProducerQueue, ProducerQueueConfig>;
using RoundWorld = VariantWorld<RoundRobinQueue, RoundRobinQueueConfig, true>;
using RoundProducerWorld = VariantWorld<RoundRobinProducerQueue, RoundRobinProducerQueueConfig>;

TEST(ProducerQueueTest, TheOwnersProducersAnywhereEnableTheQueueAndTakeItsItems) {
    ProducerWorld t;
    t.Type("tank", 10, 2);
    t.Start();
    EXPECT_TRUE(t.Variant().UnlockedTypes().empty()) << "enabled by its first frame";
    // Start runs no world frame, so this tick has to come before the order, or the tank would
    // still be locked.
    t.Tick();
    t.Order("tank", 1);
    // Two ticks build the tank and the third releases it.
    t.Tick(3);
    EXPECT_TRUE(t.Variant().Enabled());
    EXPECT_EQ(t.Made("tank"), 1) << "released by the factory";
    EXPECT_EQ(t.Variant().PickProducer().Entity, t.factory.get());

    // This factory was the owner's only producer. The next tick finds none, drops the two tanks
    // and disables the queue; 9990 shows that only the delivered tank was paid for.
    t.factory->ChangeOwner(t.other);
    t.Order("tank", 2);
    t.Tick();
    EXPECT_FALSE(t.Variant().Enabled());
    EXPECT_TRUE(t.VariantNames().empty());
    EXPECT_TRUE(t.Variant().UnlockedTypes().empty());
    EXPECT_TRUE(t.Variant().ListedTypes().empty());
    EXPECT_EQ(t.Cash(), 9990);
}

TEST(ProducerQueueTest, ScaledByProducersTheBuildTimeTakesTheEntryOfTheWorkingCount) {
    ProducerWorld t;
    t.variant->ScaleByProducerCount = true;
    t.variant->ProducerCountPercent = {100, 90, 80, 70, 60, 50, 40};
    t.Type("tank", 10, 100);
    t.Start();
    const EntityDescriptor& tank = t.Descriptor("tank");
    const ProducibleConfig& producible = tank.GetConfig<ProducibleConfig>();
    EXPECT_EQ(t.Variant().FramesFor(tank, producible), 100);
    // With the factory from Start this makes nine. The table ends at seven entries, so the count
    // is held at the last one and 100 frames at 40 percent give 40. No tick is needed, as the
    // producers are counted when the build time is asked for.
    for (int i = 0; i < 8; ++i) t.Make("factory", t.owner);
    EXPECT_EQ(t.Variant().FramesFor(tank, producible), 40) << "nine producers take the seventh entry";
    t.variant->ProducerCountPercent.clear();
    EXPECT_THROW(t.Variant().FramesFor(tank, producible), IndexOutOfRangeError);
    EXPECT_THROW(t.variant->Validate(), ArgumentError);
}

TEST(RoundRobinQueueTest, ItemsAdvanceInTurnAndAPausedOneWaits) {
    RoundWorld t;
    t.Type("a", 30, 5);
    t.Type("b", 30, 5);
    t.Type("c", 30, 5);
    t.Start();
    for (const char* name : {"a", "b", "c"}) t.Order(name, 1);
    // One item advances per tick and then goes to the back, so three ticks take each from 5 to 4
    // and restore the order. The time shown is 4 * 3 = 12, because each item gets one tick in
    // three.
    t.Tick(3);
    EXPECT_EQ(t.VariantNames(), (Names{"a", "b", "c"}));
    EXPECT_EQ(t.FramesLeft(), (std::vector<int32_t>{4, 4, 4}));
    EXPECT_EQ(t.Variant().DisplayFramesLeft(t.Variant().QueuedItems()[0]), 12) << "three in progress";
    t.Variant().HoldByName("b", true);
    // First a advances to 3 and moves back, giving b, c, a. Then the paused b is passed over and c
    // advances and moves back, giving b, a, c.
    t.Tick(2);
    EXPECT_EQ(t.VariantNames(), (Names{"b", "a", "c"}));
    EXPECT_EQ(t.FramesLeft(), (std::vector<int32_t>{4, 3, 3}));
}

TEST(RoundRobinQueueTest, ItemsOfOneNameTakeTheirTurnTogether) {
    RoundWorld t;
    t.Type("a", 30, 5);
    t.Type("b", 30, 5);
    t.Start();
    t.Order("a", 2);
    t.Order("b", 1);
    ASSERT_EQ(t.VariantNames(), (Names{"a", "a", "b"}));
    while (t.VariantNames() == Names{"a", "a", "b"}) t.Tick();
    EXPECT_EQ(t.VariantNames(), (Names{"b", "a", "a"}));
    const std::vector<int32_t> before = t.FramesLeft();
    EXPECT_EQ(before[1], 4) << "the first a has progressed";
    // Read before the next tick, which advances b and moves it behind both a items. The factor is
    // 2 for three queued items because the two a items share one turn.
    const ProductionItem& head = t.Variant().QueuedItems()[0];
    EXPECT_EQ(t.Variant().DisplayFramesLeft(head), head.ShownFramesLeft() * 2)
        << "two names in progress, each counted once";
    t.Tick();
    EXPECT_EQ(t.VariantNames(), (Names{"a", "a", "b"}));
    EXPECT_EQ(t.FramesLeft()[0], 4) << "the second a waited its turn";
    EXPECT_EQ(t.FramesLeft()[2], 4) << "b progressed";
}

TEST(RoundRobinQueueTest, PausedItemsWaitAndShowNoTime) {
    RoundWorld t;
    t.Type("a", 30, 5);
    t.Type("b", 30, 5);
    t.Start();
    t.Order("a", 1);
    t.Order("b", 1);
    t.Variant().HoldByName("a", true);
    const std::vector<int32_t> start = t.FramesLeft();
    // With a paused, b gets all three ticks and drops from 5 to 2, while a keeps its place at the
    // front.
    t.Tick(3);
    ASSERT_EQ(t.VariantNames(), (Names{"a", "b"}));
    EXPECT_EQ(t.FramesLeft()[0], start[0]) << "the paused first item waits";
    EXPECT_EQ(t.FramesLeft()[1], 2) << "the next one progresses on each of the three ticks";
    // One name is in progress, so the factor is 1 and a shows its plain frames left. Once b is
    // paused too the factor is 0, and so is every time shown.
    EXPECT_EQ(t.Variant().DisplayFramesLeft(t.Variant().QueuedItems()[0]), t.FramesLeft()[0]);

    t.Variant().HoldByName("b", true);
    const std::vector<int32_t> held = t.FramesLeft();
    t.Tick(3);
    EXPECT_EQ(t.FramesLeft(), held) << "every item paused: nothing progresses";
    for (const ProductionItem& item : t.Variant().QueuedItems()) EXPECT_EQ(t.Variant().DisplayFramesLeft(item), 0);
}

TEST(RoundRobinProducerQueueTest, SeveralItemsInProgressAdvanceLessOften) {
    RoundProducerWorld t;
    t.variant->ParallelCountPercent = {100, 200};
    t.Type("a", 30, 10);
    t.Type("b", 30, 10);
    t.Start();
    t.Tick();
    t.Order("a", 1);
    t.Tick(3);
    EXPECT_EQ(t.FramesLeft(), (std::vector<int32_t>{7})) << "one item never waits";
    t.Order("b", 1);
    // Two steps in six ticks, one for each item: a goes from 7 to 6 and b from 10 to 9.
    t.Tick(6);
    EXPECT_EQ(t.FramesLeft(), (std::vector<int32_t>{6, 9})) << "one step in three";
    // The 24 matches 6 frames left, times two items in progress, times the 200 percent entry for
    // two.
    EXPECT_EQ(t.Variant().DisplayFramesLeft(t.Variant().QueuedItems()[0]), 24);
}

} // namespace QueueVariantTests
} // namespace Veltor::Common
