#pragma once

// Turns the local copy of a map's state into the statuses a lobby client
// sends to the host: a repeat of the last status is dropped, and updates
// while a download runs go out at most once per ThrottleMs. The memory
// follows one map at a time, so the first status about a new map always
// goes out. Game thread only.

#include "Veltor.Game/Services/ProgressStatus.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor {

class ProgressReporter {
public:
    using ClockFunction = std::function<int64_t()>;

    // A download update this soon after the last one is held back.
    static constexpr int64_t ThrottleMs = 250;

    // ArgumentNullError ("clock") without a clock.
    explicit ProgressReporter(ClockFunction clock);

    // The status to send, or none for an invalid id or pair, a repeat, or a
    // download update inside the throttle window.
    std::optional<ProgressStatus> Report(std::string_view id, int32_t kind, int32_t percent);
    // The same for the map cache's state of the map (0 available, 1 to 5
    // the others, with the download's percentage in state 4).
    std::optional<ProgressStatus> ReportState(std::string_view id, int32_t sourceState, int32_t sourcePercent);
    // The same for a map the cache does not know.
    std::optional<ProgressStatus> ReportUnknown(std::string_view id);

    // The (kind, percent) that ReportState reports for a map cache state.
    static std::pair<int32_t, int32_t> KindOfState(int32_t sourceState, int32_t sourcePercent) noexcept;

private:
    ClockFunction clock_;
    std::string currentId_;
    bool hasLast_ = false;
    std::string lastId_;
    int32_t lastKind_ = 0;
    int32_t lastPercent_ = 0;
    int64_t lastTime_ = 0;
};

} // namespace Veltor
