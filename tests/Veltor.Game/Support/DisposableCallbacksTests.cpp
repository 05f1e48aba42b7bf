#include "Veltor.Game/Support/DisposableCallbacks.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/LogSink.h"
#include "Veltor.Game/Support/Logging.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Veltor {
namespace {

struct Counts {
    int disposed = 0;
    int finalized = 0;
};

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
    std::optional<DisposableCallbacks> handle;
    handle.emplace(
        [&] {
            ++disposed;
            handle->Dispose(); // re-entrant: already marked disposed
            throw InvalidOperationError("cannot release");
        },
        [&] { ++finalized; });
    EXPECT_THROW(handle->Dispose(), InvalidOperationError);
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

class RecordingSink final : public LogSink {
public:
    void Write(std::string_view channel, std::string_view line) override {
        std::lock_guard lock(mutex);
        lines.push_back(std::string(channel) + ": " + std::string(line));
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

TEST(DisposableCallbacks, AFailingFinalizerIsLoggedInsteadOfEndingTheProcess) {
    auto sink = std::make_shared<RecordingSink>();
    std::shared_ptr<LogSink> previous = InstallLogSink(sink);
    { DisposableCallbacks handle([] {}, [] { throw std::runtime_error("finalizer broke"); }); }
    InstallLogSink(previous);
    ASSERT_EQ(sink->lines.size(), 1u);
    EXPECT_NE(sink->lines[0].find("finalizer broke"), std::string::npos) << sink->lines[0];
}

} // namespace
} // namespace Veltor
