#pragma once

// The per-client speed factors of the game host, produced at most once a
// second: a lazy sequence of (client, factor) pairs that the host's loop
// builds each time it wants factors and sends on in speed-factor packets.
//
// A client's factor grows with its median timing value: factor =
// clamp(((median + offset) / P + Q) / Q, 1.0, 1.1) in float32, where the
// offset lifts the smallest median to 0 when it is negative. A client
// without delay runs at 1.0 and none is slowed by more than 10 %.

#include "Veltor.Game/Support/Collections/EnumeratorIterator.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Veltor {

// What the host keeps for the factors: its clock, the clients' timing
// records, the next time factors may be made and the two scale settings.
struct SpeedFactorSource {
    struct ClientTiming {
        int32_t Client = 0;
        std::vector<int64_t> Values;
    };

    // Milliseconds of the host's stopwatch.
    std::function<int64_t()> Stopwatch;
    std::vector<ClientTiming> Clients;
    // Written by the sequence only.
    int64_t NextEvaluationTime = 0;
    int32_t Q = 10;
    int32_t P = 100;
    // The host's two tests that can suppress the factors: one of the table
    // as a whole, one of each client. Absent tests pass.
    std::function<bool(const std::vector<ClientTiming>&)> TableTest;
    std::function<bool(const ClientTiming&)> ClientTest;
};

class HostSpeedFactors {
public:
    using Item = std::pair<int32_t, float>;
    using Iterator = EnumeratorIterator<HostSpeedFactors, Item>;

    static constexpr int64_t EvaluationIntervalMs = 1000;
    static constexpr float MinFactor = 1.0f;
    static constexpr float MaxFactor = 1.1f;

    // The source must outlive the sequence.
    explicit HostSpeedFactors(SpeedFactorSource& source) : source_(&source) {}

    bool MoveNext();
    const Item& Current() const;
    bool Ended() const noexcept { return state_ == State::Finished; }
    // NotSupportedError: a sequence runs once.
    [[noreturn]] void Reset();

    Iterator begin() {
        MoveNext();
        return Iterator(this);
    }
    EnumeratorSentinel end() const noexcept { return {}; }

    // The factor of one median under the offset and scales.
    static float FactorOf(int64_t median, int64_t lagOffset, int32_t p, int32_t q) noexcept;

private:
    enum class State { NotStarted, Running, Finished };
    bool Start();

    SpeedFactorSource* source_;
    State state_ = State::NotStarted;
    int64_t lagOffset_ = 0;
    std::vector<std::pair<int32_t, int64_t>> medians_;
    std::size_t next_ = 0;
    std::optional<Item> current_;
};

} // namespace Veltor
