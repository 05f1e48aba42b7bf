#pragma once

// How late each client's frame packets reach the host compared with a
// reference client, and the speed factors that keep the clients in step: a
// client that is ahead runs up to 10 % slower.

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

namespace Veltor {

class MillisecondClock;

class FrameLatencyTracker {
public:
    static constexpr std::size_t HistoryLength = 20;
    static constexpr int64_t ReportIntervalMs = 1000;

    // A clock that must outlive the tracker.
    explicit FrameLatencyTracker(const MillisecondClock& clock) : clock_(clock) {}

    // DivideByZeroError for an interval of 0; ArgumentError without clients.
    void Reset(int32_t interval, std::span<const int32_t> clients);
    // True when this completed the round of every tracked client.
    bool RecordFrame(int32_t client);
    void RemoveClient(int32_t client);
    // At most once a second, and only when every client has a sample:
    // (client, factor in [1.0, 1.1]) in the order of the clients.
    std::vector<std::pair<int32_t, float>> SpeedFactors();

    int32_t ReferenceClient() const noexcept { return referenceClient_.load(); }
    std::vector<int64_t> History(int32_t client) const;

    // The host timing median (it sorts the values); IndexOutOfRangeError
    // for none.
    static int64_t Median(std::span<int64_t> values);

private:
    int64_t Now() const;

    const MillisecondClock& clock_;
    mutable std::mutex lock_;
    int64_t start_ = 0;
    std::map<int32_t, int64_t> pending_;
    std::map<int32_t, std::deque<int64_t>> history_;
    std::vector<int32_t> clients_;
    int64_t nextReport_ = 0;
    int32_t interval_ = 1;
    int32_t perSecond_ = 1;
    std::atomic<int32_t> referenceClient_{0};
};

} // namespace Veltor
