/*
 * Checks how handles over a store lose their validity and how their shared parts are given up. A
 * session points at one current entry state, and an entry handle counts as current while it is
 * open, its session is open and that pointer still names its state. A guarded handle pairs a value
 * with a run-once guard and remembers the guard's generation, so running, advancing or taking the
 * guard makes the handle stale. The file lock tests use a second process, since the question is
 * what one process sees while another holds the lock.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/EntryHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/FileLock.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/GuardedHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/HandleAccessors.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/RunOnceGuard.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/SessionHandle.h"

#include "tests/TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <thread>
#include <atomic>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace HandleTests {

struct Reply : StoreReply {};

class NullStore : public StoreRequest {
public:
    ValueOutcome<std::shared_ptr<const StoreReply>> Request(const OperationRecord&) override {
        return ValueOutcome<std::shared_ptr<const StoreReply>>::Success(std::make_shared<Reply>());
    }
};

// Members are built in declaration order, and that order matters: the session needs the store, and
// the handle needs the session. The constructor body then makes the handle's state the current
// one, without which the currency checks below would have nothing to match.
struct SessionFixture {
    std::shared_ptr<NullStore> store = std::make_shared<NullStore>();
    std::shared_ptr<SessionHandle> session = std::make_shared<SessionHandle>(store, std::make_shared<Reply>());
    std::shared_ptr<EntryHandle> handle = NewEntryHandle(session, std::make_shared<int>(7), nullptr);
    SessionFixture() { session->SetCurrent(handle->State()); }
};

TEST(EntryHandleTest, IsCurrentUntilTheSessionMovesOnClosesOrTheHandleCloses) {
    {
        SessionFixture f;
        EXPECT_TRUE(f.handle->IsCurrentFor(f.store.get()));
        EXPECT_TRUE(f.session->IsHandleCurrent(f.handle.get()));
        NullStore otherStore;
        EXPECT_FALSE(f.handle->IsCurrentFor(&otherStore));
        // Replacing the session's current state is enough to make the first handle stale, although
        // nobody closed it. The new handle carries a null value and still counts as current, so
        // currency does not depend on having a value.
        auto next = NewEntryHandle(f.session, nullptr, nullptr);
        f.session->SetCurrent(next->State());
        EXPECT_FALSE(f.handle->IsCurrentFor(f.store.get()));
        EXPECT_FALSE(f.session->IsHandleCurrent(f.handle.get()));
        EXPECT_TRUE(next->IsCurrentFor(f.store.get()));
    }
    {
        SessionFixture f;
        f.session->Close();
        EXPECT_FALSE(f.handle->IsCurrentFor(f.store.get()));
        EXPECT_FALSE(f.session->IsHandleCurrent(f.handle.get()));
        EXPECT_FALSE(f.session->IsOpenFor(f.store.get()));
    }
    {
        SessionFixture f;
        f.handle->Close();
        EXPECT_FALSE(f.handle->IsCurrentFor(f.store.get()));
        EXPECT_FALSE(f.session->IsHandleCurrent(f.handle.get()));
    }
}

TEST(EntryHandleTest, LockAndIdentityChecksEndWhenTheHandleCloses) {
    SessionFixture f;
    // The address is saved before the close because Lock() throws afterwards. The test does not
    // lock this mutex, so IsLockedBy answers by which mutex it is given, not by whether it is
    // held.
    const std::mutex* lock = f.handle->Lock().get();
    EXPECT_EQ(f.handle->State()->Lock.get(), lock);
    EXPECT_EQ(*std::static_pointer_cast<const int>(f.handle->State()->Value), 7);
    EXPECT_TRUE(f.handle->IsLockedBy(lock));
    EXPECT_FALSE(f.handle->IsLockedBy(f.session->Lock().get()));
    EXPECT_TRUE(f.handle->IsFor(f.session.get(), f.handle->State().get()));
    EXPECT_FALSE(f.handle->IsFor(f.session.get(), nullptr));
    f.handle->Close();
    EXPECT_THROW(f.handle->Lock(), ObjectDisposedError);
    EXPECT_FALSE(f.handle->IsLockedBy(lock));
    // State() still answers after Close, so the same session and state that matched above are
    // compared again and the closing alone turns the result to false.
    EXPECT_FALSE(f.handle->IsFor(f.session.get(), f.handle->State().get()));
    EXPECT_FALSE(f.session->IsHandleCurrent(nullptr));
}

// The guard holds a reference to the caller's counter, so the counter must outlive the guard.
// Tests declare it before the handle that owns the guard.
std::shared_ptr<RunOnceGuard> CountingGuard(int& runs, int64_t generation = 0) {
    return std::make_shared<RunOnceGuard>([&runs](RunOnceGuard&) { ++runs; }, generation);
}

TEST(GuardedHandleTest, TheValueIsTakenOnce) {
    int runs = 0;
    GuardedHandle state(std::make_shared<int>(1), CountingGuard(runs, 4));
    std::shared_ptr<const void> target;
    // Starting at -1 shows that the call writes the output: the guard was made at generation 4, so
    // 4 must come back.
    int64_t generation = -1;
    EXPECT_TRUE(TryGetTarget(state, target, generation));
    EXPECT_EQ(generation, 4);
    EXPECT_EQ(RequireMember(&state, true), state.Value());
    EXPECT_THROW(RequireMember(&state, false), ArgumentNullError);
    EXPECT_THROW(RequireMember(nullptr, true), ArgumentNullError);

    // Taking moves the value out and leaves the handle empty, so a second take is an error, not a
    // null result.
    EXPECT_NE(state.TakeValue(), nullptr);
    EXPECT_FALSE(state.HasValue());
    EXPECT_THROW(state.TakeValue(), InvalidOperationError);
    EXPECT_FALSE(TryGetTarget(state, target, generation));
    // A value is present here, unlike in the line before, so the refusal comes from the guard's
    // generation of -1.
    EXPECT_FALSE(TryGetTarget(GuardedHandle(std::make_shared<int>(1), CountingGuard(runs, -1)), target, generation));
}

TEST(GuardedHandleTest, ValidUntilItsGuardRunsOrMovesOn) {
    int runs = 0;
    EXPECT_THROW(GuardedHandle(nullptr, CountingGuard(runs)), ArgumentNullError);
    EXPECT_THROW(GuardedHandle(std::make_shared<int>(1), nullptr), ArgumentNullError);
    // The guard has already run when the handle is built, so the constructor refuses it. That run
    // raised the counter, hence the reset below.
    auto spent = CountingGuard(runs);
    spent->Invoke();
    EXPECT_THROW(GuardedHandle(std::make_shared<int>(1), spent), ObjectDisposedError);
    runs = 0;

    struct Case {
        const char* what;
        std::function<void(GuardedHandle&, RunOnceGuard&)> change;
    };
    // Four independent ways to go stale. For the second, the handle is built while the guard
    // stands at 7 and NextGeneration moves it to 8, so the two no longer agree although the guard
    // has not run.
    const Case stale[] = {
        {"the guard ran", [](GuardedHandle&, RunOnceGuard& guard) { guard.Invoke(); }},
        {"the guard moved on", [](GuardedHandle&, RunOnceGuard& guard) { guard.NextGeneration(); }},
        {"the value was taken", [](GuardedHandle& handle, RunOnceGuard&) { handle.TakeValue(); }},
        {"the guard was taken", [](GuardedHandle& handle, RunOnceGuard&) { handle.TakeGuard(); }},
    };
    for (const Case& c : stale) {
        auto guard = CountingGuard(runs, 7);
        GuardedHandle handle(std::make_shared<int>(1), guard);
        // Validity is confirmed before the change, so the failures after it can be put down to
        // that one step.
        EXPECT_TRUE(handle.IsValid()) << c.what;
        EXPECT_EQ(handle.CurrentGuard(), guard) << c.what;
        c.change(handle, *guard);
        EXPECT_FALSE(handle.IsValid()) << c.what;
        EXPECT_THROW(handle.CurrentGuard(), ObjectDisposedError) << c.what;
        EXPECT_THROW(handle.TakeGuard(), ObjectDisposedError) << c.what;
    }

    runs = 0;
    auto guard = CountingGuard(runs, 2);
    // Taking the guard passes the duty to run it to the taker. The handle's generation turns to
    // Cleared, and its later Close leaves the counter at 0.
    GuardedHandle taken(std::make_shared<int>(1), guard);
    EXPECT_EQ(taken.TakeGuard(), guard);
    EXPECT_EQ(taken.Generation(), GuardedHandle::Cleared);
    taken.Close();
    EXPECT_EQ(runs, 0) << "a taken guard is the taker's to run";

    // The first Close runs the guard and drops the value; the second finds nothing left to do, so
    // the counter stays at 1.
    GuardedHandle closed(std::make_shared<int>(1), CountingGuard(runs));
    closed.Close();
    closed.Close();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(closed.HasValue());
}

TEST(GuardedHandleTest, RacingTakersGetTheGuardOnce) {
    for (int round = 0; round < 200; ++round) {
        int runs = 0;
        GuardedHandle handle(std::make_shared<int>(1), CountingGuard(runs));
        std::atomic<int> taken{0};
        std::atomic<int> refused{0};
        {
            // Exactly one thread may receive the guard and the other must get ObjectDisposedError.
            // A different exception would leave the thread function and end the process. The inner
            // block joins both threads before the counts are read.
            auto take = [&] {
                try {
                    if (handle.TakeGuard()) ++taken;
                } catch (const ObjectDisposedError&) {
                    ++refused;
                }
            };
            std::jthread a(take);
            std::jthread b(take);
        }
        ASSERT_EQ(taken.load(), 1) << round;
        ASSERT_EQ(refused.load(), 1) << round;
    }
}

TEST(GuardedHandleTest, ReleaseRunsTheHoldersGuardAndLetsGo) {
    int runs = 0;
    auto guard = std::make_shared<RunOnceGuard>([&](RunOnceGuard&) { ++runs; });
    // A second reference keeps the guard alive after Release clears the holder, so the count of 1
    // comes from Release running it and not from its destruction. Releasing an already null holder
    // does nothing.
    std::shared_ptr<RunOnceGuard> holder = guard;
    GuardedHandle::Release(holder);
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(runs, 1);
    GuardedHandle::Release(holder);
    EXPECT_EQ(runs, 1);
}

TEST(RunOnceGuardTest, RunsOnceAndAgainAfterAThrow) {
    int runs = 0;
    bool fail = true;
    // Done turns true after the callback returns, so it reads false inside. The first call throws
    // with runs at 1 and leaves the guard ready to retry, the second succeeds at 2, and the third
    // is ignored.
    RunOnceGuard guard([&](RunOnceGuard& self) {
        EXPECT_FALSE(self.Done());
        ++runs;
        if (fail) throw std::runtime_error("not yet");
    });
    EXPECT_THROW(guard.Invoke(), std::runtime_error);
    EXPECT_FALSE(guard.Done());
    fail = false;
    guard.Invoke();
    guard.Invoke();
    EXPECT_TRUE(guard.Done());
    EXPECT_EQ(runs, 2);
    EXPECT_THROW(RunOnceGuard(nullptr), ArgumentNullError);

    RunOnceGuard counted([](RunOnceGuard&) {}, 5);
    EXPECT_EQ(counted.Generation(), 5);
    EXPECT_EQ(counted.NextGeneration(), 6);
    EXPECT_EQ(counted.Generation(), 6);
}

TEST(OperationAccessorTest, TryGetIdIsFalseForTheZeroId) {
    StorageId id;
    EXPECT_FALSE(TryGetId(OperationRecord::Kind0(), id));
    std::array<uint8_t, 16> bytes{};
    // One non-zero byte is enough to make an identifier count as present.
    bytes[3] = 9;
    EXPECT_TRUE(TryGetId(OperationRecord::ItemOp12(StorageId(bytes)), id));
    EXPECT_EQ(id, StorageId(bytes));
}

// Returns a raw descriptor that the caller must own, or -1 on failure.
int OpenFolder(const std::filesystem::path& path) { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

TEST(FileLockTest, ALockHeldByAnotherProcessIsFalseWithoutRaising) {
    Veltor::Testing::TempDirectory folder;
    OwnedDescriptor folderFd(OpenFolder(folder.Path()));
    ASSERT_TRUE(folderFd.IsOpen());

    // One pipe carries the child's answer and the other tells it to finish, so the order of steps
    // does not rest on timing.
    int toParent[2];
    int toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child takes the lock on its own open file, says so, and holds
        // it until the parent has looked.
        int status = 1;
        // Declared outside the try block so that the lock outlives it and is still held while the
        // child waits. An exception leaves status at 1. The child ends through _exit, which skips
        // the destructors and exit handlers copied from the parent.
        std::optional<FileLock> lock;
        try {
            lock.emplace(FileLock::OpenAt(folderFd.Get(), "store.lock"));
            if (lock->TryAcquire()) status = 0;
        } catch (...) {
        }
        const char said = status == 0 ? 'y' : 'n';
        (void)!::write(toParent[1], &said, 1);
        char done = 0;
        (void)!::read(toChild[0], &done, 1);
        ::_exit(status);
    }
    ::close(toParent[1]);
    ::close(toChild[0]);
    // Waits until the child has reported. The parent closed its own write end above, so a child
    // that dies silently gives a read of 0 and a failed assertion, not a hang.
    char said = 0;
    ASSERT_EQ(::read(toParent[0], &said, 1), 1);
    EXPECT_EQ(said, 'y');

    FileLock lock = FileLock::OpenAt(folderFd.Get(), "store.lock");
    EXPECT_FALSE(lock.TryAcquire());

    const char done = 'x';
    ASSERT_EQ(::write(toChild[1], &done, 1), 1);
    // Collecting the child first means its descriptors are gone before the lock is tried again.
    // Exit status 0 confirms that it did hold the lock.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(toParent[0]);
    ::close(toChild[1]);

    // The child's lock went with its descriptor.
    EXPECT_TRUE(lock.TryAcquire());
    lock.Release();
    EXPECT_GE(::fcntl(lock.Descriptor(), F_GETFD) & FD_CLOEXEC, 1);
}

TEST(FileLockTest, AClosedFileIsAnIoError) {
    // Without an open file both calls throw, which keeps a false from TryAcquire apart from a real
    // I/O failure.
    FileLock lock{OwnedDescriptor()};
    EXPECT_THROW(lock.TryAcquire(), IoError);
    EXPECT_THROW(lock.Release(), IoError);
    EXPECT_THROW(FileLock::OpenAt(-1, "store.lock"), IoError);
}

} // namespace HandleTests
