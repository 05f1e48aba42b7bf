/*
 * Pins how a deadline measures time against one particular clock object, and how CheckInterrupted
 * turns cancellation and expiry into results. A manual clock is set by hand, so the tests hit
 * exact nanoseconds without waiting. A deadline belongs to the clock it was made with, and asking
 * it with another one is an error. Cancellation is looked at before the clock, and this order
 * decides which answer a caller gets.
 */
#include "Veltor.Mods.Yarv2/StorageValues/Limits/CheckInterrupted.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/Deadline.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/ManualStorageClock.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/SteadyStorageClock.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Veltor;
using namespace Veltor::Yarv2;
using namespace std::chrono_literals;

namespace DeadlineTests {

// The smallest ClockOwner: it hands out a borrowed pointer, which may be null, so the clock must
// outlive the store.
struct Store : ClockOwner {
    explicit Store(const StorageClock* clock) : clock(clock) {}
    const StorageClock* Clock() const override { return clock; }
    const StorageClock* clock;
};

// A start of 0 is allowed and a timeout of 0 is not. Deadline::Start takes its start from the
// clock, here 5, and therefore equals one built by hand from 5.
TEST(DeadlineTest, ConstructionChecksClockStartAndTimeout) {
    auto clock = std::make_shared<ManualStorageClock>(5);
    EXPECT_THROW(Deadline(nullptr, 0, 1ns), ArgumentNullError);
    EXPECT_THROW(Deadline::Start(nullptr, 1ns), ArgumentNullError);
    EXPECT_THROW(Deadline(clock, -1, 1ns), ArgumentOutOfRangeError);
    EXPECT_THROW(Deadline(clock, 0, 0ns), ArgumentOutOfRangeError);
    EXPECT_THROW(Deadline(clock, 0, -1ns), ArgumentOutOfRangeError);
    const Deadline started = Deadline::Start(clock, 10ns);
    EXPECT_EQ(started.Start(), 5);
    EXPECT_EQ(started, Deadline(clock, 5, 10ns));
    EXPECT_EQ(started.Hash(), Deadline(clock, 5, 10ns).Hash());
    // Equality is by clock object, not by what the clock reads.
    EXPECT_NE(started, Deadline(std::make_shared<ManualStorageClock>(5), 5, 10ns));
    EXPECT_NE(started, Deadline(clock, 5, 11ns));
}

// With start 100 and timeout 10, a reading of 109 leaves 1 ns, 110 leaves 0 and 1000 still leaves
// 0, never a negative time. ThrowIfExpired returns the remaining time and already throws at
// exactly 0. A reading of 99, before the start, is an error rather than extra time.
TEST(DeadlineTest, RemainingReachesExactlyZeroAndRefusesOtherClocks) {
    auto clock = std::make_shared<ManualStorageClock>(100);
    const Deadline deadline(clock, 100, 10ns);
    EXPECT_EQ(deadline.Remaining(clock.get()), 10ns);
    clock->Set(109);
    EXPECT_EQ(deadline.ThrowIfExpired(clock.get()), 1ns);
    clock->Set(110);
    EXPECT_EQ(deadline.Remaining(clock.get()), 0ns);
    EXPECT_THROW(deadline.ThrowIfExpired(clock.get()), TimeoutError);
    clock->Set(1000);
    EXPECT_EQ(deadline.Remaining(clock.get()), 0ns);

    ManualStorageClock other(100);
    EXPECT_FALSE(deadline.IsFor(&other));
    EXPECT_FALSE(deadline.IsFor(nullptr));
    EXPECT_TRUE(deadline.IsFor(clock.get()));
    EXPECT_THROW(deadline.Remaining(nullptr), ArgumentNullError);
    // A foreign clock must raise a plain ArgumentError naming the parameter, so the null variant
    // is caught first and counts as a failure.
    try {
        deadline.Remaining(&other);
        FAIL();
    } catch (const ArgumentNullError&) {
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "clock");
    }
    clock->Set(99);
    EXPECT_THROW(deadline.Remaining(clock.get()), InvalidOperationError);
}

TEST(DeadlineTest, SteadyClockDeadlineHasTimeLeft) {
    const auto& clock = SteadyStorageClock::Shared();
    const Deadline deadline = Deadline::Start(clock, 1h);
    EXPECT_GT(deadline.Remaining(clock.get()), 0ns);
    // The bound is inclusive because the steady clock may not have advanced since the start was
    // taken.
    EXPECT_LE(deadline.Remaining(clock.get()), 1h);
}

TEST(CheckInterruptedTest, CancellationComesBeforeTheDeadline) {
    auto clock = std::make_shared<ManualStorageClock>(0);
    const Deadline deadline(clock, 0, 5ns);
    const Store store(clock.get());
    CancellationSource cancellation;
    EXPECT_FALSE(CheckInterrupted(store, deadline, &cancellation));
    EXPECT_FALSE(CheckInterrupted(store, deadline, nullptr));
    EXPECT_FALSE(CheckInterrupted(deadline, clock.get(), &cancellation));

    // Start 0 plus timeout 5 is reached exactly, which already counts as expired in both forms of
    // the call.
    clock->Set(5);
    const StorageResult expired = StorageResult::Create(ResultKind::DeadlineExpired, {}, {}, ResultCode::Expired);
    EXPECT_EQ(CheckInterrupted(store, deadline, &cancellation), expired);
    EXPECT_EQ(CheckInterrupted(deadline, clock.get(), nullptr), expired);

    // Cancelled, the clock is not read: not even a foreign or backwards one.
    cancellation.Cancel();
    const StorageResult cancelled = StorageResult::Create(ResultKind::Cancelled, {}, {}, ResultCode::None);
    ManualStorageClock other;
    const Store foreign(&other);
    EXPECT_EQ(CheckInterrupted(foreign, deadline, &cancellation), cancelled);
    clock->Set(0);
    EXPECT_EQ(CheckInterrupted(store, deadline, &cancellation), cancelled);
    // Once cancelled, even a null clock goes unnoticed; without cancellation the Store form throws
    // ArgumentNullError for one.
    EXPECT_EQ(CheckInterrupted(deadline, nullptr, &cancellation), cancelled);
}

// A foreign clock raises in both forms. A reading before the start, 9 against 10, raises in the
// Store form but comes back as BackwardsClockResult in the form that takes the clock directly.
TEST(CheckInterruptedTest, ClockFaultsRaiseExceptBackwardsInTheClockForm) {
    auto clock = std::make_shared<ManualStorageClock>(10);
    const Deadline deadline(clock, 10, 5ns);
    ManualStorageClock other;
    EXPECT_THROW(CheckInterrupted(Store(&other), deadline, nullptr), ArgumentError);
    EXPECT_THROW(CheckInterrupted(Store(nullptr), deadline, nullptr), ArgumentNullError);
    EXPECT_THROW(CheckInterrupted(deadline, &other, nullptr), ArgumentError);
    clock->Set(9);
    EXPECT_THROW(CheckInterrupted(Store(clock.get()), deadline, nullptr), InvalidOperationError);
    EXPECT_EQ(CheckInterrupted(deadline, clock.get(), nullptr), BackwardsClockResult());
}

} // namespace DeadlineTests
