/*
 * A stepwise operation is driven through its states, and the task that reports its outcome is
 * observed. StartAsyncOperation runs the body's first step before it returns; a body that returns
 * false leaves the task running until someone calls MoveNext, and one that returns true completes
 * it. An exception from the body ends up in the task instead of reaching the caller. Two plain
 * value holders are checked for argument order as well.
 */
#include "Veltor.Game/Support/Threading/AsyncOperation.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Values/ReferencePair.h"
#include "Veltor.Game/Support/Values/SixFieldValue.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Veltor {
namespace AsyncOperationTests {

// Instances carry no data, so the tests tell them apart by pointer identity alone.
class Token : public Object {
public:
    static const TypeInfo& StaticType() {
        // The function-local static makes the description happen once, on first use.
        static const TypeInfo& info = TypeInfo::Describe<Token>("AsyncToken");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(ReferenceValuesTest, ConstructorsKeepTheArgumentOrder) {
    auto a = std::make_shared<Token>(), b = std::make_shared<Token>();
    const ReferencePair pair(a, b);
    EXPECT_EQ(pair.First, a);
    EXPECT_EQ(pair.Second, b);

    // The tokens are passed as b, a, the reverse of the pair above, so swapped fields would show.
    const SixFieldValue six(1, 2, b, a, 5, 6);
    EXPECT_EQ(six.First, 1);
    EXPECT_EQ(six.Second, 2);
    EXPECT_EQ(six.Third, b);
    EXPECT_EQ(six.Fourth, a);
    EXPECT_EQ(six.Fifth, 5);
    EXPECT_EQ(six.Sixth, 6);
}

TEST(AsyncOperationTest, StartsAtStateMinusOneAndFinishesWhenTheBodySaysSo) {
    auto a = std::make_shared<Token>(), b = std::make_shared<Token>(), c = std::make_shared<Token>();
    std::vector<int32_t> statesSeen;
    std::shared_ptr<AsyncOperation> waiting;
    auto task = StartAsyncOperation(a, b, c, 7, [&](AsyncOperation& op) {
        statesSeen.push_back(op.State());
        EXPECT_EQ(op.First(), a);
        EXPECT_EQ(op.Second(), b);
        EXPECT_EQ(op.Third(), c);
        EXPECT_EQ(op.Value(), 7);
        if (op.State() == AsyncOperation::Running) {
            // The state must change before the step ends, or the next MoveNext would take this
            // waiting branch again.
            op.SetState(0); // wait, and resume at step 0
            // The shared pointer lets the test resume the operation after StartAsyncOperation has
            // returned.
            waiting = op.shared_from_this();
            return false;
        }
        return true;
    });
    EXPECT_EQ(statesSeen, (std::vector<int32_t>{-1})); // the first step runs at once
    EXPECT_EQ(task->Status(), CompletionTask::State::Running);

    std::shared_ptr<AsyncOperation> resume = std::move(waiting);
    resume->MoveNext();
    EXPECT_EQ(statesSeen, (std::vector<int32_t>{-1, 0}));
    EXPECT_EQ(task->Status(), CompletionTask::State::Completed);
    EXPECT_EQ(resume->State(), AsyncOperation::Finished);
    resume->MoveNext(); // finished: nothing runs
    EXPECT_EQ(statesSeen.size(), 2u);
}

TEST(AsyncOperationTest, AnErrorFaultsTheTaskAndReentryIsRefused) {
    // The throw happens in the first step, yet the call returns normally with a task that is
    // already faulted.
    auto failed = StartAsyncOperation(nullptr, nullptr, nullptr, 0,
                                      [](AsyncOperation&) -> bool { throw std::runtime_error("lost"); });
    ASSERT_EQ(failed->Status(), CompletionTask::State::Faulted);
    ASSERT_EQ(failed->Errors().size(), 1u);
    EXPECT_THROW(std::rethrow_exception(failed->Errors()[0]), std::runtime_error);

    auto reentered = StartAsyncOperation(nullptr, nullptr, nullptr, 0, [](AsyncOperation& op) {
        // This calls MoveNext while its own step is still running. The refusal is thrown into the
        // body, escapes from it and faults the task.
        op.MoveNext();
        return true;
    });
    EXPECT_EQ(reentered->Status(), CompletionTask::State::Faulted);
    EXPECT_THROW(std::rethrow_exception(reentered->Errors()[0]), InvalidOperationError);

    // A missing body is reported to the caller directly, not through a task.
    EXPECT_THROW(StartAsyncOperation(nullptr, nullptr, nullptr, 0, nullptr), ArgumentNullError);
}

} // namespace AsyncOperationTests
} // namespace Veltor
