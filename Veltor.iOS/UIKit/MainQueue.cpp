/*
 * Forwards to the platform layer's shared main-thread queue and holds no state of its own.
 */
#include "Veltor.iOS/UIKit/MainQueue.h"

#include "Veltor.Platforms.Default/MainThreadQueue.h"

namespace Veltor::iOS {

void MainQueue::Post(std::function<void()> action) { Platforms::MainThreadQueue::Shared().Post(std::move(action)); }

int MainQueue::Drain() { return Platforms::MainThreadQueue::Shared().Drain(); }

int MainQueue::DrainAll(int maxRounds) {
    int total = 0;
    // Work posted during one round is picked up by the next, until the queue is empty.
    for (int round = 0; round < maxRounds && PendingCount() > 0; ++round) total += Drain();
    return total;
}

int MainQueue::PendingCount() { return Platforms::MainThreadQueue::Shared().PendingCount(); }

} // namespace Veltor::iOS
