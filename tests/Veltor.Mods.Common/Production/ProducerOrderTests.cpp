/*
 * Checks the rules that rank producers, decide which of them may build or speed up an item, and
 * pick items out of a queue's list. OrderWorld makes factories that carry one producer and one
 * mark, and hands them on as entity and producer pairs. The item functions need no world and work
 * on a plain vector, whose order is part of the result.
 */
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawner.h"
#include "Veltor.Mods.Common/Production/ExclusiveProducerMark.h"
#include "Veltor.Mods.Common/Production/ProducerOrder.h"

#include "../Spans/SpanMapFixture.h"

#include <gtest/gtest.h>

#include <deque>

namespace Veltor::Common::Testing {
namespace ProducerOrderTests {

struct OrderWorld : SpanMapWorld {
    OrderWorld() {
        disabled.Condition = std::make_shared<const FlagExpression>("never");
        disabled.EvaluateDefaultCondition();
        // The disabled config makes the same type as the working one, so a refusal can come only
        // from its being disabled.
        for (ProductionExitSpawnerConfig* c : {&vehicles, &disabled}) c->ProducedTypes = {"Vehicle"};
        infantry.ProducedTypes = {"Infantry"};
        Start();
        // A plain red unit plays the asking side; its owner is what the producers are compared
        // with.
        queue = Unit(red);
    }
    // The producer stores the address of the config, so pass one that outlives the factory, such
    // as the members below, and no temporary. Here the second condition being met means paused.
    SimEntity* Producer(ParticipantObject* owner, const ProductionExitSpawnerConfig& config, bool paused = false) {
        std::vector<std::unique_ptr<Object>> parts;
        auto producer = std::make_unique<ProductionExitSpawner>(&config);
        producer->SetSecondConditionMet(paused);
        parts.push_back(std::move(producer));
        parts.push_back(std::make_unique<ExclusiveProducerMark>(&mark));
        return Make("factory", std::move(parts), owner);
    }
    static ProducerPair PairOf(SimEntity* e) { return {e, &e->Get<ProductionExitSpawner>()}; }
    static std::vector<SimEntity*> Entities(const std::vector<ProducerPair>& pairs) {
        std::vector<SimEntity*> entities;
        for (const ProducerPair& p : pairs) entities.push_back(p.Entity);
        return entities;
    }
    static void Mark(SimEntity* e) { e->Get<ExclusiveProducerMark>().SetMarked(*e, true); }

    ProductionExitSpawnerConfig vehicles, infantry, disabled;
    ExclusiveProducerMarkConfig mark;
    SimEntity* queue = nullptr;
};

TEST(ProducerOrderTest, PausedThenMarkedThenId) {
    OrderWorld w;
    SimEntity* a = w.Producer(w.red, w.vehicles);
    SimEntity* b = w.Producer(w.red, w.vehicles, true);
    SimEntity* c = w.Producer(w.red, w.vehicles);
    SimEntity* d = w.Producer(w.red, w.vehicles, true);
    OrderWorld::Mark(c);
    // A paused producer still takes part in the exclusive mark, unlike a disabled one, so d ends
    // up as the one marked factory.
    OrderWorld::Mark(d); // d's mark clears c's: both make vehicles
    EXPECT_FALSE(ExclusiveProducerMark::IsMarked(*c));
    // The world lists them in registry order; feed them reversed.
    std::vector<ProducerPair> pairs{OrderWorld::PairOf(d), OrderWorld::PairOf(c), OrderWorld::PairOf(b),
                                    OrderWorld::PairOf(a)};
    // Pause is compared first, then the mark, then the id: the running a and c lead, and among the
    // paused ones the marked d comes before b although b is older.
    auto likely = pairs;
    OrderForMostLikelyProducer(likely);
    EXPECT_EQ(OrderWorld::Entities(likely), (std::vector<SimEntity*>{a, c, d, b}));
    // Here pause plays no part: the marked d comes first in spite of being paused, and the rest
    // follow by id.
    auto producing = pairs;
    OrderForProducing(producing);
    EXPECT_EQ(OrderWorld::Entities(producing), (std::vector<SimEntity*>{d, a, b, c}));
    EXPECT_EQ(ProducerPairs(*w.queue).size(), 4u);
}

TEST(ProducerOrderTest, CandidateAndCountingTests) {
    struct Case {
        const char* what;
        bool candidate;
        bool counts;
    };
    OrderWorld w;
    // The paused producer separates the two tests: it may still be chosen to build, but it does
    // not count towards the build duration.
    const std::pair<SimEntity*, Case> cases[] = {
        {w.Producer(w.red, w.vehicles), {"own vehicles", true, true}},
        {w.Producer(w.red, w.vehicles, true), {"paused", true, false}},
        {w.Producer(w.red, w.disabled), {"disabled", false, false}},
        {w.Producer(w.red, w.infantry), {"other type", false, false}},
        {w.Producer(w.green, w.vehicles), {"ally's", false, false}},
    };
    for (const auto& [entity, c] : cases) {
        EXPECT_EQ(IsProducingCandidate(w.queue, "Vehicle", OrderWorld::PairOf(entity)), c.candidate) << c.what;
        EXPECT_EQ(CountsForBuildDuration(w.queue, "Vehicle", OrderWorld::PairOf(entity)), c.counts) << c.what;
    }
    // A missing queue entity or an empty pair throws; it is not answered with false.
    EXPECT_THROW(IsProducingCandidate(nullptr, "Vehicle", OrderWorld::PairOf(cases[0].first)), NullReferenceError);
    EXPECT_THROW(IsProducingCandidate(w.queue, "Vehicle", ProducerPair{}), NullReferenceError);
}

// An item of no queue, paused and done as given.
ProductionItem Item(const char* name, bool paused, bool done) {
    // No queue, price or callback is needed, since these items are never ticked and the functions
    // tested look at name, hold and finished state.
    ProductionItem item(nullptr, name, 0, nullptr, {});
    item.SetHold(paused);
    item.SetFinished(done);
    return item;
}

TEST(ProducerOrderTest, ItemTests) {
    std::vector<ProductionItem> items{Item("tank", false, false), Item("jeep", true, true), Item("jeep", false, true),
                                      Item("tank", true, false), Item("apc", false, false)};
    // The first finished jeep is returned although it is on hold. Both tanks are unfinished, so
    // the search for one gives null.
    EXPECT_EQ(FindDoneItem(items, "jeep"), &items[1]);
    EXPECT_EQ(FindDoneItem(items, "tank"), nullptr);
    // Active means neither on hold nor finished, which leaves the first tank and the apc.
    EXPECT_EQ(CountActive(items), 2);
    items[0].SetHold(true);
    // The first item not on hold is current even when it is finished, so the second jeep comes
    // before the unfinished apc.
    EXPECT_EQ(CurrentItem(items), &items[2]);
    // The move is stable on both sides: the other items close up in their old order and the tanks
    // follow in theirs.
    MoveSameNameToEnd(items, "tank");
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(item.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"jeep", "jeep", "apc", "tank", "tank"}));
    EXPECT_TRUE(items[3].OnHold()); // the paused tank moved too, in list order
}

} // namespace ProducerOrderTests
} // namespace Veltor::Common::Testing
