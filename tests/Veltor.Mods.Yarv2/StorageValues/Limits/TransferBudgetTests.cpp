/*
 * Checks that a transfer budget starts only from usable limits, counts moved bytes against the
 * largest length and then sticks to its first refusal. TryStart must succeed before Account and
 * Check can, and a manual clock decides when the time is up.
 */
#include "Veltor.Mods.Yarv2/StorageValues/Limits/ManualStorageClock.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/TransferBudget.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

namespace Veltor::Yarv2 {
namespace TransferBudgetTests {

StorageResult Result(ResultKind kind, ResultCode code) {
    return StorageResult::Create(kind, std::nullopt, std::nullopt, code);
}

TEST(TransferBudget, StartsOnlyFromUsableLimitsThatAdmitTheLength) {
    const auto clock = std::make_shared<ManualStorageClock>(0);
    struct Case {
        TransferLimits limits;
        int64_t length;
        bool starts;
    };
    // The length may equal the limit of 10 or be 0. The last three rows break one limit each, with
    // a length that would otherwise pass. After a refused start, Check fails as well.
    for (const Case& c :
         {Case{{10, clock, std::chrono::seconds(1)}, 10, true}, Case{{10, clock, std::chrono::seconds(1)}, 0, true},
          Case{{10, clock, std::chrono::seconds(1)}, 11, false}, Case{{10, clock, std::chrono::seconds(1)}, -1, false},
          Case{{-1, clock, std::chrono::seconds(1)}, 0, false}, Case{{10, nullptr, std::chrono::seconds(1)}, 0, false},
          Case{{10, clock, std::chrono::seconds(0)}, 0, false}}) {
        TransferBudget budget;
        EXPECT_EQ(budget.TryStart(c.limits, c.length), c.starts) << c.limits.MaxLength << " " << c.length;
        EXPECT_EQ(budget.Check().Succeeded(), c.starts);
    }
    TransferBudget unstarted;
    EXPECT_EQ(unstarted.Check().Error(), Result(ResultKind::SequenceOrder, ResultCode::None));
}

TEST(TransferBudget, TheFirstRefusalIsKeptForEveryLaterCheck) {
    const auto clock = std::make_shared<ManualStorageClock>(0);
    TransferBudget budget;
    ASSERT_TRUE(budget.TryStart({10, clock, std::chrono::seconds(1)}, 4));
    // A second start is refused without disturbing the running budget, as the calls that follow
    // still succeed.
    EXPECT_FALSE(budget.TryStart({10, clock, std::chrono::seconds(1)}, 4));
    // The ceiling is the limit of 10, not the announced length of 4: 6 + 4 fills it, and 1 more is
    // refused without being added to Moved.
    EXPECT_TRUE(budget.Account(6).Succeeded());
    EXPECT_TRUE(budget.Account(4).Succeeded());
    const StorageResult tooLarge = Result(ResultKind::SequenceLimit, ResultCode::TooLarge);
    EXPECT_EQ(budget.Account(1).Error(), tooLarge);
    EXPECT_EQ(budget.Moved(), 10);
    // Time running out later does not replace the first reason.
    clock->Advance(std::chrono::seconds(2));
    EXPECT_EQ(budget.Check().Error(), tooLarge);
    // A negative amount is the caller's error and throws even though the budget has already
    // failed.
    EXPECT_THROW(budget.Account(-1), ArgumentOutOfRangeError);

    TransferBudget timed;
    ASSERT_TRUE(timed.TryStart({10, clock, std::chrono::seconds(1)}, 0));
    // One second after a one-second budget started counts as expired, and accounting 0 bytes is
    // refused too.
    clock->Advance(std::chrono::seconds(1));
    EXPECT_EQ(timed.Check().Error(), Result(ResultKind::DeadlineExpired, ResultCode::Expired));
    EXPECT_EQ(timed.Account(0).Error(), Result(ResultKind::DeadlineExpired, ResultCode::Expired));
}

} // namespace TransferBudgetTests
} // namespace Veltor::Yarv2
