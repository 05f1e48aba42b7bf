/*
 * The signal is observed through its file descriptor, as a poll loop would see it.
 */
#include "Veltor.Game/Support/Threading/WakeSignal.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <thread>

namespace Veltor {
namespace WakeSignalTests {

// With one entry, a result of 1 means that it has an event, and 0 means that the time ran out.
bool Readable(const WakeSignal& signal, int timeoutMs) {
    pollfd entry{signal.Descriptor(), POLLIN, 0};
    return ::poll(&entry, 1, timeoutMs) == 1;
}

TEST(WakeSignalTest, SignalsFromAnotherThreadCountAsOneUntilCleared) {
    WakeSignal signal;
    EXPECT_FALSE(Readable(signal, 0));
    std::thread([&] {
        signal.Signal();
        signal.Signal();
    }).join();
    EXPECT_TRUE(Readable(signal, 1000));
    // One Clear undoes both signals, since they are not counted.
    signal.Clear();
    EXPECT_FALSE(Readable(signal, 0));
    // Clearing a signal that is not set leaves it unset.
    signal.Clear();
    EXPECT_FALSE(Readable(signal, 0));
}

} // namespace WakeSignalTests
} // namespace Veltor
