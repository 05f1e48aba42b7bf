/*
 * Drives a write budget through its protocol, in which each Begin announces a size and an optional
 * length and the matching Commit repeats them before the next Begin or a Finish. Limits, protocol
 * breaks, expiry and clock faults end the budget: the first failure is recorded and returned by
 * each later call. Misuse such as a negative size given to CanBegin, and an overflowing length
 * sum, throw instead. Time comes from a manual clock shared by the budget and its deadline.
 */
#include "Veltor.Mods.Yarv2/StorageValues/Limits/ManualStorageClock.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/WriteBudget.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Veltor;
using namespace Veltor::Yarv2;
using namespace std::chrono_literals;

namespace WriteBudgetTests {

// Budgets from Make share this clock, and their deadline runs out when it reads 50. The defaults
// leave enough room that only the limit a test lowers can be the one it hits.
struct Fixture {
    std::shared_ptr<ManualStorageClock> clock = std::make_shared<ManualStorageClock>(0);
    WriteBudget Make(int32_t maxItemSize = 100, int32_t maxItems = 10, int64_t maxTotal = 1000) {
        return WriteBudget(maxItemSize, maxItems, maxTotal, clock, Deadline(clock, 0, 50ns));
    }
};

StorageResult Result(ResultKind kind, ResultCode code) { return StorageResult::Create(kind, {}, {}, code); }

const StorageResult Limit = Result(ResultKind::SequenceLimit, ResultCode::None);
const StorageResult Order = Result(ResultKind::SequenceOrder, ResultCode::SizeMismatch);

using Call = std::function<StorageOutcome(WriteBudget&)>;
const Call BeginPlain = [](WriteBudget& b) { return b.Begin(1, std::nullopt); };
const Call CommitPlain = [](WriteBudget& b) { return b.Commit(1, std::nullopt); };

// After a failure, every call answers the same recorded result.
void ExpectStuckWith(WriteBudget& budget, const StorageResult& failure) {
    const Call calls[] = {
        [](WriteBudget& b) { return b.CheckUsable(); },
        [](WriteBudget& b) { return b.CanBegin(0); },
        BeginPlain,
        CommitPlain,
        [](WriteBudget& b) { return b.Finish(); },
        [](WriteBudget& b) { return b.Fail(ResultKind::Kind38, ResultCode::None); },
    };
    for (const Call& call : calls) {
        StorageOutcome outcome = call(budget);
        ASSERT_FALSE(outcome.Succeeded());
        EXPECT_EQ(outcome.Error(), failure) << outcome.Error().ToString();
    }
    EXPECT_EQ(budget.Failure(), failure);
}

// The clock is null in each row, yet a limit is what gets reported, so limits are checked first,
// in the order size, items, total. Three zeros are valid limits and let the null clock surface.
TEST(WriteBudgetTest, ConstructionChecksLimitsInOrderThenClock) {
    auto clock = std::make_shared<ManualStorageClock>();
    const Deadline deadline(clock, 0, 1ns);
    struct Case {
        int32_t size;
        int32_t items;
        int64_t total;
        const char* param;
    };
    for (const Case& c : {Case{-1, -1, -1, "maxItemSize"}, Case{0, -1, -1, "maxItems"}, Case{0, 0, -1, "maxTotal"}}) {
        try {
            WriteBudget(c.size, c.items, c.total, nullptr, deadline);
            ADD_FAILURE() << c.param;
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
    EXPECT_THROW(WriteBudget(0, 0, 0, nullptr, deadline), ArgumentNullError);
}

TEST(WriteBudgetTest, ItemsBeyondMaxItemsFailForGood) {
    Fixture f;
    WriteBudget budget = f.Make(100, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(BeginPlain(budget).Succeeded());
        EXPECT_TRUE(CommitPlain(budget).Succeeded());
    }
    // Begun counts the items that were started; the refused third Begin follows after this.
    EXPECT_EQ(budget.Begun(), 2);
    EXPECT_EQ(BeginPlain(budget).Error(), Limit);
    ExpectStuckWith(budget, Limit);
}

TEST(WriteBudgetTest, ProtocolViolationsFailWithSequenceOrder) {
    struct Case {
        const char* name;
        std::vector<Call> calls;
    };
    // A Commit must repeat both size and length. An absent length differs from a length of 0,
    // which is why committing 0 after a Begin without a length is a violation.
    const Case cases[] = {
        {"begin twice", {BeginPlain, BeginPlain}},
        {"commit another size", {BeginPlain, [](WriteBudget& b) { return b.Commit(2, std::nullopt); }}},
        {"commit with a length", {BeginPlain, [](WriteBudget& b) { return b.Commit(1, 0); }}},
        {"commit without one", {[](WriteBudget& b) { return b.Begin(1, 3); }, CommitPlain}},
        {"commit another length",
         {[](WriteBudget& b) { return b.Begin(1, 3); }, [](WriteBudget& b) { return b.Commit(1, 4); }}},
        {"commit nothing", {CommitPlain}},
        {"commit twice", {BeginPlain, CommitPlain, CommitPlain}},
        {"finish pending", {BeginPlain, [](WriteBudget& b) { return b.Finish(); }}},
    };
    for (const Case& c : cases) {
        Fixture f;
        WriteBudget budget = f.Make();
        // The calls before the last one set the scene and must succeed; only the last may break
        // the protocol. Writing i + 1 < size avoids subtracting from an unsigned size.
        for (std::size_t i = 0; i + 1 < c.calls.size(); ++i) ASSERT_TRUE(c.calls[i](budget).Succeeded()) << c.name;
        StorageOutcome last = c.calls.back()(budget);
        ASSERT_FALSE(last.Succeeded()) << c.name;
        EXPECT_EQ(last.Error(), Order) << c.name;
        ExpectStuckWith(budget, Order);
    }
}

TEST(WriteBudgetTest, SizesAndLengthsStayInsideTheirLimits) {
    Fixture f;
    WriteBudget budget = f.Make(100, 10, 10);
    EXPECT_TRUE(budget.Begin(1, 6).Succeeded());
    EXPECT_TRUE(budget.Commit(1, 6).Succeeded());
    // Items without a length never count against the total.
    EXPECT_TRUE(BeginPlain(budget).Succeeded());
    EXPECT_TRUE(CommitPlain(budget).Succeeded());
    EXPECT_EQ(budget.TotalLength(), 6);
    // 6 bytes are already counted, so 5 more would make 11 against a total of 10.
    EXPECT_EQ(budget.Begin(1, 5).Error(), Limit);
    ExpectStuckWith(budget, Limit);

    struct Case {
        const char* name;
        Call call;
    };
    const Case refused[] = {
        {"size above the largest", [](WriteBudget& b) { return b.Begin(101, std::nullopt); }},
        {"negative size", [](WriteBudget& b) { return b.Begin(-1, std::nullopt); }},
        {"negative length", [](WriteBudget& b) { return b.Begin(1, -1); }},
        {"can begin above the largest", [](WriteBudget& b) { return b.CanBegin(101); }},
    };
    for (const Case& c : refused) {
        Fixture g;
        WriteBudget fresh = g.Make(100, 10, 10);
        EXPECT_EQ(c.call(fresh).Error(), Limit) << c.name;
        // The refusal is recorded on the budget as well as returned, even for CanBegin, which
        // therefore is not a harmless question: asking for 101 ends the budget.
        EXPECT_EQ(fresh.Failure(), Limit) << c.name;
    }
    Fixture g;
    WriteBudget fresh = g.Make(100, 10, 10);
    // Both limits are inclusive. CanBegin passes although an item is still pending, so it does not
    // look at the order of calls. A negative size throws there and leaves no failure behind, while
    // Begin records one.
    EXPECT_TRUE(fresh.Begin(100, 10).Succeeded());
    EXPECT_TRUE(fresh.CanBegin(100).Succeeded());
    EXPECT_THROW(fresh.CanBegin(-1), ArgumentOutOfRangeError);
    EXPECT_FALSE(fresh.Failure());
}

// With the total limit at INT64_MAX no representable sum can exceed it, so adding 1 has to be
// caught as an overflow. It is thrown, not returned as Limit.
TEST(WriteBudgetTest, LengthSumOverflowRaises) {
    Fixture f;
    WriteBudget budget = f.Make(100, 10, INT64_MAX);
    ASSERT_TRUE(budget.Begin(1, INT64_MAX).Succeeded());
    ASSERT_TRUE(budget.Commit(1, INT64_MAX).Succeeded());
    EXPECT_THROW(budget.Begin(1, 1), OverflowError);
}

// Finish needs no item to have been written and may be repeated; it asks only that none is
// pending.
TEST(WriteBudgetTest, FinishPassesWhenIdle) {
    Fixture f;
    WriteBudget budget = f.Make();
    EXPECT_TRUE(budget.Finish().Succeeded());
    ASSERT_TRUE(BeginPlain(budget).Succeeded());
    ASSERT_TRUE(CommitPlain(budget).Succeeded());
    EXPECT_TRUE(budget.Finish().Succeeded());
    EXPECT_TRUE(budget.Finish().Succeeded());
}

TEST(WriteBudgetTest, DeadlineAndClockFaultsAreRecorded) {
    Fixture f;
    WriteBudget late = f.Make();
    ASSERT_TRUE(BeginPlain(late).Succeeded());
    f.clock->Set(50);
    const StorageResult expired = Result(ResultKind::DeadlineExpired, ResultCode::Expired);
    EXPECT_EQ(CommitPlain(late).Error(), expired);
    // At 0 the deadline would have time left again, so the answer that stays can only come from
    // the recorded failure.
    f.clock->Set(0);
    ExpectStuckWith(late, expired);

    Fixture g;
    g.clock->Set(10);
    // The deadline starts at the clock's reading of 10. The later 9 lies before that start, which
    // the budget reports as a result where Deadline::Remaining would throw.
    WriteBudget backwards(1, 1, 1, g.clock, Deadline(g.clock, 10, 50ns));
    g.clock->Set(9);
    ExpectStuckWith(backwards, Result(ResultKind::SequenceLimit, ResultCode::Code12));

    // A deadline of another clock: failed from the start, on every call.
    Fixture h;
    auto other = std::make_shared<ManualStorageClock>();
    WriteBudget foreign(1, 1, 1, h.clock, Deadline(other, 0, 50ns));
    ExpectStuckWith(foreign, Result(ResultKind::Kind25, ResultCode::Code15));
}

} // namespace WriteBudgetTests
