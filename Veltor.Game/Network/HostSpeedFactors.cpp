/*
 * Yields one speed factor per client in a single pass. The first MoveNext runs Start, which
 * decides whether this round gives anything and gathers the medians and their common offset; each
 * step then computes one factor. NextEvaluationTime lives in the shared source, so it also spaces
 * out separate sequences.
 */
#include "Veltor.Game/Network/HostSpeedFactors.h"

#include "Veltor.Game/Network/HostTiming.h"
#include "Veltor.Game/Support/Errors.h"

#include <algorithm>

namespace Veltor {

float HostSpeedFactors::FactorOf(int64_t median, int64_t lagOffset, int32_t p, int32_t q) noexcept {
    // Added as unsigned, so a huge sum wraps instead of being undefined signed overflow.
    const float lagged =
        static_cast<float>(static_cast<int64_t>(static_cast<uint64_t>(median) + static_cast<uint64_t>(lagOffset)));
    // With P 100 and Q 10, a median of 50 gives (0.5 + 10) / 10 = 1.05; 200 gives 1.2, which is
    // capped to 1.1.
    const float factor = (lagged / static_cast<float>(p) + static_cast<float>(q)) / static_cast<float>(q);
    // A NaN (P and Q of 0) is no factor at all: the client keeps 1.0.
    if (!(factor >= MinFactor)) return MinFactor;
    return std::min(factor, MaxFactor);
}

bool HostSpeedFactors::Start() {
    SpeedFactorSource& source = *source_;
    const int64_t now = source.Stopwatch ? source.Stopwatch() : 0;
    if (now < source.NextEvaluationTime) return false;
    // Moved on before the tests, so a suppressed round also uses up the interval.
    source.NextEvaluationTime = now + EvaluationIntervalMs;
    if (source.TableTest && !source.TableTest(source.Clients)) return false;
    if (source.ClientTest)
        for (const SpeedFactorSource::ClientTiming& client : source.Clients)
            if (!source.ClientTest(client)) return false;
    medians_.clear();
    for (const SpeedFactorSource::ClientTiming& client : source.Clients) {
        // A copy, because the median sorts in place; a client with no values raises
        // IndexOutOfRangeError.
        std::vector<int64_t> values = client.Values;
        medians_.emplace_back(client.Client, HostTiming::MedianOfSorted(values));
    }
    if (medians_.empty()) return false;
    int64_t smallest = medians_.front().second;
    for (const auto& [client, median] : medians_) smallest = std::min(smallest, median);
    // Medians of -30 and 20 give an offset of 30 and count as 0 and 50.
    lagOffset_ = smallest < 0 ? -smallest : 0;
    return true;
}

bool HostSpeedFactors::MoveNext() {
    if (state_ == State::Finished) return false;
    if (state_ == State::NotStarted) {
        state_ = State::Running;
        if (!Start()) {
            state_ = State::Finished;
            return false;
        }
    }
    if (next_ >= medians_.size()) {
        state_ = State::Finished;
        // Cleared so that Current raises once the sequence has ended.
        current_.reset();
        medians_.clear();
        return false;
    }
    const auto& [client, median] = medians_[next_++];
    current_ = Item(client, FactorOf(median, lagOffset_, source_->P, source_->Q));
    return true;
}

const HostSpeedFactors::Item& HostSpeedFactors::Current() const {
    if (!current_) throw InvalidOperationError("The speed factor sequence is not on an item.");
    return *current_;
}

void HostSpeedFactors::Reset() { throw NotSupportedError(); }

} // namespace Veltor
