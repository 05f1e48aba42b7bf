/*
 * Tests the context under which nested packages are read: EnterNested takes entries and bytes from
 * a budget and returns a context one level deeper. A root and the contexts derived from it draw on
 * one budget, so a grant to one lowers what the others have left. A refusal arrives as a
 * PackageIoError with code 1 for depth or 2 for an exhausted budget, while wrong arguments and a
 * requested stop raise other errors. The tests also cover the guard, the policy handed down and
 * requests from several threads.
 */
#include "Veltor.Game/Content/Packages/PackageReadContext.h"

#include "Veltor.Game/Content/Limits/ResourcePolicy.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace Veltor {
namespace PackageReadContextTests {

class CountingGuard final : public PackageReadGuard {
public:
    void Check() const override { ++Calls; }
    mutable int Calls = 0;
};

// Each call makes its own guard that the caller can't reach; a test that counts checks has to
// build its context itself.
PackageReadContext Root(int32_t maxDepth, int32_t entries, int64_t bytes, std::stop_token token = {}) {
    return PackageReadContext(std::move(token), std::make_shared<CountingGuard>(), maxDepth, entries, bytes);
}

int32_t CodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const PackageIoError& e) {
        return e.Code();
    }
    // Minus one stands for no PackageIoError; other error types pass through to the test.
    return -1;
}

TEST(PackageReadContext, ConstructionChecksItsArguments) {
    EXPECT_THROW(PackageReadContext({}, nullptr, 1, 1, 1), ArgumentNullError);
    struct Case {
        int32_t depth, entries;
        int64_t bytes;
        const char* param;
    };
    // One value per case is negative and the others are 0, which is accepted, so the named
    // parameter can only be the negative one.
    for (Case c : {Case{-1, 0, 0, "maxDepth"}, Case{0, -1, 0, "entries"}, Case{0, 0, -1, "bytes"}}) {
        try {
            Root(c.depth, c.entries, c.bytes);
            ADD_FAILURE() << c.param;
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
    PackageReadContext root = Root(0, 0, 0);
    EXPECT_EQ(root.Depth(), 0);
    EXPECT_EQ(root.Policy(), nullptr);
}

TEST(PackageReadContext, DepthLimit) {
    PackageReadContext flat = Root(0, 10, 100);
    EXPECT_EQ(CodeOf([&] { flat.EnterNested(1, 1); }), 1);
    EXPECT_EQ(flat.RemainingEntries(), 10) << "a refused request takes nothing";
    EXPECT_EQ(flat.RemainingBytes(), 100);

    PackageReadContext root = Root(2, 10, 100);
    PackageReadContext one = root.EnterNested(0, 0);
    PackageReadContext two = one.EnterNested(0, 0);
    EXPECT_EQ(one.Depth(), 1);
    EXPECT_EQ(two.Depth(), 2);
    // The limit is 2 and this context stands at depth 2, so a third level is refused even though
    // nothing is asked of the budget.
    EXPECT_EQ(CodeOf([&] { two.EnterNested(0, 0); }), 1);
    EXPECT_EQ(root.EnterNested(0, 0).Depth(), 1) << "the receiver stays usable";
}

TEST(PackageReadContext, BudgetIsSharedAndExhaustedExactly) {
    PackageReadContext root = Root(8, 5, 1000);
    PackageReadContext a = root.EnterNested(2, 400);
    PackageReadContext b = root.EnterNested(1, 100);
    // 5 - 2 - 1 = 2 entries and 1000 - 400 - 100 = 500 bytes are left, whichever child is asked.
    EXPECT_EQ(b.RemainingEntries(), 2);
    EXPECT_EQ(a.RemainingBytes(), 500);

    PackageReadContext last = a.EnterNested(2, 500);
    EXPECT_EQ(root.RemainingEntries(), 0);
    EXPECT_EQ(root.RemainingBytes(), 0);
    EXPECT_EQ(CodeOf([&] { b.EnterNested(1, 0); }), 2);
    EXPECT_EQ(CodeOf([&] { last.EnterNested(0, 1); }), 2);
    // An empty request still passes on a spent budget, because it overdraws nothing.
    EXPECT_NO_THROW(b.EnterNested(0, 0));

    EXPECT_TRUE(a.SharesBudget(&b));
    EXPECT_TRUE(root.SharesBudget(&last));
    PackageReadContext other = Root(8, 5, 1000);
    EXPECT_FALSE(a.SharesBudget(&other));
    EXPECT_FALSE(a.SharesBudget(nullptr));
}

TEST(PackageReadContext, EnterNestedChecksArgumentsThenStops) {
    std::stop_source stop;
    auto guard = std::make_shared<CountingGuard>();
    PackageReadContext root(stop.get_token(), guard, 4, 10, 10);
    EXPECT_THROW(root.EnterNested(-1, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(root.EnterNested(0, -1), ArgumentOutOfRangeError);
    // Arguments are checked before the guard, so the two bad requests never reached it.
    EXPECT_EQ(guard->Calls, 0);
    root.EnterNested(1, 1);
    EXPECT_EQ(guard->Calls, 1);
    stop.request_stop();
    EXPECT_THROW(root.EnterNested(1, 1), OperationCanceledError);
    EXPECT_THROW(root.ThrowIfStopped(), OperationCanceledError);
    // 10 - 1 = 9: the cancelled request took nothing.
    EXPECT_EQ(root.RemainingEntries(), 9);
}

TEST(PackageReadContext, DerivedContextsKeepThePolicy) {
    const std::shared_ptr<const ResourcePolicy>& policy = ResourcePolicy::Default();
    PackageReadContext root({}, std::make_shared<CountingGuard>(), 3, 10, 10, policy);
    EXPECT_EQ(root.Policy(), policy);
    EXPECT_EQ(root.EnterNested(1, 1).EnterNested(1, 1).Policy(), policy);
}

TEST(PackageReadContext, ConcurrentRequestsNeverOverdrawTheBudget) {
    PackageReadContext root = Root(4, 1000, 1000000);
    std::atomic<int> granted{0};
    {
        // The inner block matters: each jthread joins when the vector is destroyed, so the totals
        // are read after all requests have ended.
        std::vector<std::jthread> threads;
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([&] {
                // 8 threads with 200 requests each make 1600 for 1000 entries, so 600 must be
                // refused. Bytes never run short, as 1000 grants take only 7000 of 1000000.
                for (int i = 0; i < 200; ++i) {
                    try {
                        root.EnterNested(1, 7);
                        ++granted;
                    } catch (const PackageIoError&) {
                    }
                }
            });
    }
    EXPECT_EQ(granted.load(), 1000);
    EXPECT_EQ(root.RemainingEntries(), 0);
    EXPECT_EQ(root.RemainingBytes(), 1000000 - 7000);
}

} // namespace PackageReadContextTests
} // namespace Veltor
