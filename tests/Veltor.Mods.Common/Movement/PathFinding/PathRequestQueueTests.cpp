// The per-tick search budget: which tick serves each request.

#include "Veltor.Mods.Common/Movement/PathFinding/PathRequestQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace Veltor::Common {
namespace PathRequestQueueTests {

struct BudgetCase {
    const char* name;
    int64_t budget;
    std::vector<int64_t> work; // of each request, all made in tick 0
    std::vector<int32_t> servedIn;
};

void PrintTo(const BudgetCase& c, std::ostream* os) { *os << c.name; }

class PathRequestBudget : public testing::TestWithParam<BudgetCase> {};

TEST_P(PathRequestBudget, ServesOldestFirstWithinTheTicksBudget) {
    const BudgetCase& c = GetParam();
    PathRequestQueue queue(c.budget);
    int32_t tick = 0;
    std::vector<int32_t> servedIn(c.work.size(), -1);
    std::vector<int32_t> order;
    std::vector<std::shared_ptr<PathRequestQueue::Ticket>> tickets;
    for (std::size_t i = 0; i < c.work.size(); ++i)
        tickets.push_back(queue.Request(tick, [&, i] {
            servedIn[i] = tick;
            order.push_back(static_cast<int32_t>(i));
            return c.work[i];
        }));
    for (tick = 1; tick < 10; ++tick) queue.Serve(tick);

    EXPECT_EQ(servedIn, c.servedIn);
    for (std::size_t i = 1; i < order.size(); ++i) EXPECT_LT(order[i - 1], order[i]);
    EXPECT_EQ(queue.Waiting(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PathRequestBudget,
                         testing::Values(BudgetCase{"AllWithinTheBudget", 100, {10, 20, 30}, {0, 0, 0}},
                                         // The search that begins with budget left runs to its end.
                                         BudgetCase{"TheLastSearchMayOverspend", 100, {60, 60, 60, 10}, {0, 0, 1, 1}},
                                         BudgetCase{"AHugeSearchTakesItsTickAlone", 100, {500, 5, 5}, {0, 1, 1}},
                                         // Searches that do nothing still cost one each.
                                         BudgetCase{"EmptySearchesCostOne", 2, {0, 0, 0, 0, 0}, {0, 0, 1, 1, 2}},
                                         BudgetCase{"NoBudgetServesOneATick", 0, {1, 1, 1}, {0, 1, 2}}),
                         [](const testing::TestParamInfo<BudgetCase>& info) { return info.param.name; });

TEST(PathRequestQueue, ANewRequestWaitsBehindTheOlderOnesAndADroppedTicketIsWithdrawn) {
    PathRequestQueue queue(10);
    std::vector<int> served;
    auto request = [&](int32_t tick, int id) {
        return queue.Request(tick, [&served, id] {
            served.push_back(id);
            return int64_t{10};
        });
    };
    EXPECT_EQ(request(0, 1), nullptr);
    auto second = request(0, 2);
    auto third = request(0, 3);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    second.reset();
    // Tick 1 serves the third (the second was withdrawn); the fourth, made
    // in the same tick once its budget is spent, waits for tick 2.
    auto fourth = request(1, 4);
    EXPECT_TRUE(third->IsServed());
    ASSERT_NE(fourth, nullptr);
    EXPECT_FALSE(fourth->IsServed());
    queue.Serve(2);
    EXPECT_TRUE(fourth->IsServed());
    EXPECT_EQ(served, (std::vector<int>{1, 3, 4}));
}

} // namespace PathRequestQueueTests
} // namespace Veltor::Common
