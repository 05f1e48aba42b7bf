/*
 * Wait handles are tested in both reset modes, alone and in groups. A successful wait on an
 * automatic handle uses up its signal, while a manual handle stays set until Reset. Zero timeouts
 * make the checks poll without blocking; the tests with a second thread use waits without a
 * timeout.
 */
#include "Veltor.Game/Support/Threading/WaitHandle.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

namespace Veltor {
namespace WaitHandleTests {

using namespace std::chrono_literals;

TEST(WaitHandle, AnAutoResetHandleLetsOneWaitThroughPerSetAndAManualOneStaysSet) {
    WaitHandle automatic(EventResetMode::Auto);
    automatic.Set();
    // Asking IsSet does not use up the signal, so the wait that follows still succeeds.
    EXPECT_TRUE(automatic.IsSet());
    EXPECT_TRUE(automatic.WaitOne(0ms));
    EXPECT_FALSE(automatic.IsSet());
    EXPECT_FALSE(automatic.WaitOne(0ms));

    WaitHandle manual(EventResetMode::Manual, true);
    EXPECT_TRUE(manual.WaitOne(0ms));
    EXPECT_TRUE(manual.WaitOne(0ms));
    manual.Reset();
    EXPECT_FALSE(manual.WaitOne(0ms));
}

TEST(WaitHandle, WaitAnyAnswersTheLowestSetHandleAndConsumesOnlyItsSignal) {
    WaitHandle first(EventResetMode::Auto);
    WaitHandle second(EventResetMode::Auto);
    std::array<WaitHandle*, 2> handles{&first, &second};
    EXPECT_EQ(WaitHandle::WaitAny(handles, 0ms), WaitHandle::WaitTimeout);
    // The handles are set in reverse order to show that the position in the list decides, not the
    // time of the signal.
    second.Set();
    first.Set();
    EXPECT_EQ(WaitHandle::WaitAny(handles), 0);
    EXPECT_TRUE(second.IsSet());
    EXPECT_EQ(WaitHandle::WaitAny(handles), 1);
    EXPECT_EQ(WaitHandle::WaitAny(handles, 0ms), WaitHandle::WaitTimeout);
}

TEST(WaitHandle, ASetFromAnotherThreadWakesAWaiter) {
    WaitHandle idle(EventResetMode::Manual);
    WaitHandle signal(EventResetMode::Auto);
    std::array<WaitHandle*, 2> handles{&idle, &signal};
    // The set may come before or after the wait starts; the signal is kept, so both orders pass.
    // The thread is declared last and so is joined before the handles are destroyed.
    std::jthread setter([&] { signal.Set(); });
    EXPECT_EQ(WaitHandle::WaitAny(handles), 1);
}

TEST(WaitHandle, DisposeWakesWaitersWithObjectDisposedErrorAndRefusesLaterUse) {
    WaitHandle handle(EventResetMode::Auto);
    std::atomic<bool> refused = false;
    // The waiter may reach WaitOne before or after Dispose, and the error is expected either way.
    std::jthread waiter([&] {
        try {
            handle.WaitOne();
        } catch (const ObjectDisposedError&) {
            refused = true;
        }
    });
    handle.Dispose();
    waiter.join();
    EXPECT_TRUE(refused);
    EXPECT_TRUE(handle.IsDisposed());
    EXPECT_THROW(handle.Set(), ObjectDisposedError);
    EXPECT_THROW(handle.IsSet(), ObjectDisposedError);
    EXPECT_THROW(handle.WaitOne(0ms), ObjectDisposedError);
    // Disposing twice is allowed, unlike any other use tried here after disposal.
    EXPECT_NO_THROW(handle.Dispose());
}

TEST(WaitHandle, WaitAnyRefusesAnEmptyListAndMissingHandles) {
    WaitHandle handle(EventResetMode::Auto, true);
    std::array<WaitHandle*, 2> withNull{&handle, nullptr};
    EXPECT_THROW(WaitHandle::WaitAny(std::span<WaitHandle* const>()), ArgumentError);
    EXPECT_THROW(WaitHandle::WaitAny(withNull), ArgumentNullError);
    // The set handle comes before the null one, yet its signal is still there: the list is refused
    // before anything is consumed.
    EXPECT_TRUE(handle.IsSet());
}

} // namespace WaitHandleTests
} // namespace Veltor
