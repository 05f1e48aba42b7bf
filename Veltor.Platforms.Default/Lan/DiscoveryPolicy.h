#pragma once

// The timing rules of LAN discovery: retry backoff, the browse watchdog's
// delays, and the limits of the probe table.

#include <cstdint>
#include <optional>

namespace Veltor::Platforms {

class DiscoveryPolicy {
public:
    static constexpr int32_t MaxRetries = 5;
    static constexpr int64_t AdvertisementCheckMilliseconds = 3000;
    static constexpr int64_t PeerChangeMilliseconds = 1000;
    static constexpr int64_t PeerExpiryMilliseconds = 15000;
    static constexpr int32_t MaxPeers = 64;
    static constexpr int32_t MaxPeersPerAddress = 4;
    // A browser that is ready but finds nothing is restarted after these.
    static constexpr int64_t WatchdogMilliseconds[4] = {5000, 10000, 20000, 40000};

    // 250 << (attempt - 1) ms for attempts 1..5, none otherwise.
    static std::optional<int64_t> Backoff(int32_t attempt);
    // ArgumentOutOfRangeError for a count below 1; none from 6 on.
    static std::optional<int64_t> WatchdogDelay(int32_t count);
    static bool IsEveryThird(int32_t pass) { return pass >= 0 && pass % 3 == 0; }
    static bool WithinPeerLimit(int32_t count, int32_t perAddress) {
        return count < MaxPeers && perAddress >= 0 && perAddress < MaxPeersPerAddress;
    }
    static bool IntervalPassed(int64_t elapsedMilliseconds) { return elapsedMilliseconds >= PeerChangeMilliseconds; }
};

} // namespace Veltor::Platforms
