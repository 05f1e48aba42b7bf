/*
 * Checks a handle that owns two actions, one run by Dispose and one run on destruction if no
 * Dispose has succeeded. The tests count the calls through captured references, so the counters
 * are declared before the handle and outlive it.
 */
#include "Veltor.Game/Support/DisposableCallbacks.h"

#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Veltor {
namespace DisposableCallbacksTests {

struct Counts {
    int disposed = 0;
    int finalized = 0;
};

// Both actions keep a reference to counts, which must live until the handle is destroyed.
std::unique_ptr<DisposableCallbacks> Make(Counts& counts) {
    return std::make_unique<DisposableCallbacks>([&counts] { ++counts.disposed; }, [&counts] { ++counts.finalized; });
}

TEST(DisposableCallbacks, DisposeRunsOnceAndWithdrawsTheFinalizer) {
    Counts counts;
    std::unique_ptr<DisposableCallbacks> handle = Make(counts);
    handle->Dispose();
    handle->Dispose();
    EXPECT_TRUE(handle->IsDisposed());
    handle.reset();
    EXPECT_EQ(counts.disposed, 1);
    EXPECT_EQ(counts.finalized, 0);
}

TEST(DisposableCallbacks, DestructionWithoutDisposeRunsOnlyTheFinalizer) {
    Counts counts;
    Make(counts).reset();
    EXPECT_EQ(counts.disposed, 0);
    EXPECT_EQ(counts.finalized, 1);
}

TEST(DisposableCallbacks, AFailingDisposeLeavesTheFinalizerAndADisposeFromInsideDoesNothing) {
    int finalized = 0;
    int disposed = 0;
    // An optional lets the action refer to the handle before it has been built.
    std::optional<DisposableCallbacks> handle;
    handle.emplace(
        [&] {
            ++disposed;
            handle->Dispose(); // re-entrant: already marked disposed
            throw InvalidOperationError("cannot release");
        },
        [&] { ++finalized; });
    EXPECT_THROW(handle->Dispose(), InvalidOperationError);
    // The handle is marked before its action runs, so a throw does not reopen it. The finalizer is
    // withdrawn only after success, hence one call of each.
    EXPECT_TRUE(handle->IsDisposed());
    EXPECT_NO_THROW(handle->Dispose());
    handle.reset();
    EXPECT_EQ(disposed, 1);
    EXPECT_EQ(finalized, 1);
}

TEST(DisposableCallbacks, AMissingDisposeActionIsANullReferenceOnTheFirstDispose) {
    int finalized = 0;
    {
        DisposableCallbacks handle(nullptr, [&] { ++finalized; });
        EXPECT_THROW(handle.Dispose(), NullReferenceError);
        EXPECT_NO_THROW(handle.Dispose());
    }
    EXPECT_EQ(finalized, 1);
    // An empty finalizer is simply not run.
    EXPECT_NO_THROW(DisposableCallbacks([] {}, nullptr));
}

TEST(DisposableCallbacks, AFailingFinalizerIsLoggedInsteadOfEndingTheProcess) {
    // The inner block destroys the handle, and so runs the finalizer, before the log is read.
    Testing::CapturedLog log;
    {
        DisposableCallbacks handle([] {}, [] { throw std::runtime_error("finalizer broke"); });
    }
    EXPECT_EQ(log.Take(), std::vector<std::string>{"debug: runtime_error: finalizer broke"});
}

} // namespace DisposableCallbacksTests
} // namespace Veltor
