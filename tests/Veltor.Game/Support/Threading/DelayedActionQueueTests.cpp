/*
 * Actions are queued with a due time and run by RunDue, which takes the current time as an
 * argument, so no real clock is involved. Each action appends its name to a shared list, and the
 * order of that list is what the tests compare.
 */
#include "Veltor.Game/Support/Threading/DelayedActionQueue.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace DelayedActionQueueTests {

class DelayedActionQueueTest : public ::testing::Test {
protected:
    void Add(const std::string& name, int64_t time) {
        // The name is captured by copy because the action runs after this call has returned.
        queue_.Add([this, name] { ran_.push_back(name); }, time);
    }

    DelayedActionQueue queue_;
    std::vector<std::string> ran_;
};

TEST_F(DelayedActionQueueTest, RunsWhatIsDueInTimeOrderAndEqualTimesInTheOrderAdded) {
    queue_.RunDue(1000); // empty: nothing to do
    Add("b1", 100);
    Add("late", 101);
    Add("b2", 100);
    Add("a", 50);
    Add("b3", 100);
    // The limit is inclusive: entries at 100 run, the one at 101 stays.
    queue_.RunDue(100);
    EXPECT_EQ(ran_, (std::vector<std::string>{"a", "b1", "b2", "b3"}));
    EXPECT_EQ(queue_.Count(), 1u);
    queue_.RunDue(101);
    EXPECT_EQ(ran_.back(), "late");
    EXPECT_EQ(queue_.Count(), 0u);
}

TEST_F(DelayedActionQueueTest, AnEntryAddedWhileDrainingWaitsForTheNextDrain) {
    // The inner entry is already due at 10, but the running drain does not pick it up. An action
    // that requeues itself therefore cannot keep one drain going forever.
    queue_.Add([this] { Add("added", 10); }, 10);
    queue_.RunDue(10);
    EXPECT_TRUE(ran_.empty());
    queue_.RunDue(10);
    EXPECT_EQ(ran_, (std::vector<std::string>{"added"}));
}

TEST_F(DelayedActionQueueTest, AMissingActionIsRefusedAndLeavesTheQueueAsItWas) {
    Add("kept", 5);
    EXPECT_THROW(queue_.Add(nullptr, 5), ArgumentNullError);
    EXPECT_EQ(queue_.Count(), 1u);
}

TEST_F(DelayedActionQueueTest, AFailingActionEndsItsBatchAndLeavesLaterEntriesQueued) {
    Add("before", 1);
    queue_.Add([] { throw InvalidOperationError("broken"); }, 2);
    Add("after", 3);
    Add("later", 9);
    EXPECT_THROW(queue_.RunDue(5), InvalidOperationError);
    EXPECT_EQ(ran_, (std::vector<std::string>{"before"}));
    queue_.RunDue(9);
    // "after" was due in the failed batch and is not run by the next drain either; "later" was not
    // yet due and survives.
    EXPECT_EQ(ran_, (std::vector<std::string>{"before", "later"}));
}

} // namespace DelayedActionQueueTests
} // namespace Veltor
