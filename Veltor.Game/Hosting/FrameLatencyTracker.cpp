/*
 * Arrivals are measured in rounds: RecordFrame stamps a client's packet, and once no client is
 * awaited it turns the stamps into offsets from the reference client and opens the next round.
 * SpeedFactors passes the collected offsets to HostSpeedFactors. One mutex guards the rounds and
 * histories, while the reference client is atomic so that its getter needs no lock.
 */
#include "Veltor.Game/Hosting/FrameLatencyTracker.h"

#include "Veltor.Game/Network/HostSpeedFactors.h"
#include "Veltor.Game/Network/HostTiming.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"

#include <algorithm>

namespace Veltor {

int64_t FrameLatencyTracker::Now() const { return clock_.NowMilliseconds() - start_; }

void FrameLatencyTracker::Reset(int32_t interval, std::span<const int32_t> clients) {
    // Both checks come before any change, so a rejected call leaves the running state as it was.
    if (interval == 0) throw DivideByZeroError();
    if (clients.empty()) throw ArgumentError("The latency of no client can be tracked.", "clients");
    std::lock_guard lock(lock_);
    interval_ = interval;
    // Whole division: an interval of 40 gives 25, 30 gives 33, and one above 1000 gives 0.
    perSecond_ = 1000 / interval;
    clients_.assign(clients.begin(), clients.end());
    referenceClient_.exchange(clients_.front());
    pending_.clear();
    history_.clear();
    for (int32_t client : clients_) {
        // -1 marks a client still awaited in this round.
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
        // Positive means earlier than the reference: with the reference at 500 and the client at
        // 480 the sample is 20. The reference's own sample is 0.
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
    // Left in the map at -1, a departed client would keep every later round from completing.
    pending_.erase(client);
    history_.erase(client);
}

std::vector<std::pair<int32_t, float>> FrameLatencyTracker::SpeedFactors() {
    std::lock_guard lock(lock_);
    // The host's factor sequence makes them; the tracker gives it its
    // clients' samples, in client order, and its own report time.
    SpeedFactorSource source;
    // The callbacks take no lock, because this method already holds the mutex and it is not
    // recursive.
    source.Stopwatch = [this] { return Now(); };
    source.NextEvaluationTime = nextReport_;
    source.Q = interval_;
    source.P = perSecond_;
    // No factors until every client that has a history has a sample.
    source.TableTest = [this](const std::vector<SpeedFactorSource::ClientTiming>&) {
        if (history_.empty()) return false;
        for (const auto& [client, samples] : history_)
            if (samples.empty()) return false;
        return true;
    };
    for (int32_t client : clients_) {
        const auto found = history_.find(client);
        if (found == history_.end()) continue;
        source.Clients.push_back({client, std::vector<int64_t>(found->second.begin(), found->second.end())});
    }
    std::vector<std::pair<int32_t, float>> result;
    HostSpeedFactors factors(source);
    while (factors.MoveNext()) result.push_back(factors.Current());
    // The source is local, so the report time must be copied back to hold for the next call.
    nextReport_ = source.NextEvaluationTime;
    return result;
}

std::vector<int64_t> FrameLatencyTracker::History(int32_t client) const {
    std::lock_guard lock(lock_);
    const auto found = history_.find(client);
    if (found == history_.end()) return {};
    return {found->second.begin(), found->second.end()};
}

int64_t FrameLatencyTracker::Median(std::span<int64_t> values) { return HostTiming::MedianOfSorted(values); }

} // namespace Veltor
