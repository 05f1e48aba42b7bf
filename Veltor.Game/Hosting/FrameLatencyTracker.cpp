#include "Veltor.Game/Hosting/FrameLatencyTracker.h"

#include "Veltor.Game/Support/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/MillisecondClock.h"

#include <algorithm>

namespace Veltor {

int64_t FrameLatencyTracker::Now() const { return clock_.NowMilliseconds() - start_; }

void FrameLatencyTracker::Reset(int32_t interval, std::span<const int32_t> clients) {
    if (interval == 0) throw DivideByZeroError();
    if (clients.empty()) throw ArgumentError("The latency of no client can be tracked.", "clients");
    std::lock_guard lock(lock_);
    interval_ = interval;
    perSecond_ = 1000 / interval;
    clients_.assign(clients.begin(), clients.end());
    referenceClient_.exchange(clients_.front());
    pending_.clear();
    history_.clear();
    for (int32_t client : clients_) {
        pending_[client] = -1;
        history_[client];
    }
    start_ = clock_.NowMilliseconds();
    nextReport_ = ReportIntervalMs;
}

bool FrameLatencyTracker::RecordFrame(int32_t client) {
    std::lock_guard lock(lock_);
    pending_[client] = Now();
    for (const auto& [c, t] : pending_)
        if (t == -1) return false;
    const auto reference = pending_.find(referenceClient_.load());
    const int64_t r = reference == pending_.end() ? 0 : reference->second;
    for (auto& [c, t] : pending_) {
        auto& samples = history_[c];
        samples.push_back(r - t);
        if (samples.size() > HistoryLength) samples.pop_front();
        t = -1;
    }
    return true;
}

void FrameLatencyTracker::RemoveClient(int32_t client) {
    std::lock_guard lock(lock_);
    const bool wasReference = referenceClient_.load() == client;
    std::erase(clients_, client);
    if (wasReference && !clients_.empty()) referenceClient_.exchange(clients_.front());
    pending_.erase(client);
    history_.erase(client);
}

std::vector<std::pair<int32_t, float>> FrameLatencyTracker::SpeedFactors() {
    std::lock_guard lock(lock_);
    std::vector<std::pair<int32_t, float>> result;
    const int64_t now = Now();
    if (now < nextReport_) return result;
    nextReport_ = now + ReportIntervalMs;
    if (history_.empty()) return result;
    for (const auto& [client, samples] : history_)
        if (samples.empty()) return result;
    std::vector<std::pair<int32_t, int64_t>> medians;
    int64_t smallest = 0;
    for (int32_t client : clients_) {
        const auto found = history_.find(client);
        if (found == history_.end()) continue;
        std::vector<int64_t> values(found->second.begin(), found->second.end());
        const int64_t m = Median(values);
        smallest = medians.empty() ? m : std::min(smallest, m);
        medians.emplace_back(client, m);
    }
    if (smallest == INT64_MIN) throw OverflowError("The smallest latency cannot be negated.");
    const int64_t shift = smallest < 0 ? -smallest : 0;
    for (const auto& [client, m] : medians) {
        const float factor =
            (static_cast<float>(m + shift) / static_cast<float>(perSecond_) + static_cast<float>(interval_)) /
            static_cast<float>(interval_);
        result.emplace_back(client, std::clamp(factor, 1.0f, 1.1f));
    }
    return result;
}

std::vector<int64_t> FrameLatencyTracker::History(int32_t client) const {
    std::lock_guard lock(lock_);
    const auto found = history_.find(client);
    if (found == history_.end()) return {};
    return {found->second.begin(), found->second.end()};
}

int64_t FrameLatencyTracker::Median(std::span<int64_t> values) {
    if (values.empty()) throw IndexOutOfRangeError();
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    if (n % 2 == 1) return values[n / 2];
    return (values[(n - 1) / 2] + values[n / 2]) / 2;
}

} // namespace Veltor
