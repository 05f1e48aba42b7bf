#pragma once

// The main thread's queue, as the platform's main dispatch queue: posted
// work runs in order when the main thread drains it. It is the platform
// layer's main-thread queue, so the window's pump drains it while the
// engine runs and the shell drains it before.

#include <functional>

namespace Veltor::iOS {

class MainQueue {
public:
    // Posts without waiting; ArgumentNullError for no action.
    static void Post(std::function<void()> action);
    // Runs what was queued so far; the count.
    static int Drain();
    // Drains until nothing is queued or the limit of rounds is reached
    // (work that keeps posting itself cannot hang the caller).
    static int DrainAll(int maxRounds = 1000);
    static int PendingCount();
};

} // namespace Veltor::iOS
