#pragma once

// Where the frame loop is and how far the simulation has got, published by
// the game thread several times per pass and read once a second by the
// watchdog. Every operation holds the status's one lock from start to end, so
// a report always sees one consistent update.

#include "Veltor.Game/Application/Diagnostics/StallReport.h"

#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

struct StageEntry {
    int64_t Time = 0;
    std::string Stage;
};

// One update's values beyond the stage and the time.
struct FrameLoopSample {
    int32_t LocalFrame = -1;
    int32_t RenderFrameCount = 0;
    int32_t NetworkFrame = -1;
    std::string ConnectionState;
    bool Running = false;
    std::string WaitReason;
    int32_t WaitingClients = 0;
    int32_t FirstWaitedClient = -1;
};

class FrameLoopStatus {
public:
    static constexpr std::string_view DefaultText = "(none)";
    static constexpr std::string_view NoUpdateReason = "The frame loop stopped updating";
    static constexpr std::string_view NoProgressReason = "The simulation stopped advancing";
    static constexpr std::string_view OnDemandReason = "Report requested";
    static constexpr char StageSeparator = '|';
    static constexpr int64_t NoReport = std::numeric_limits<int64_t>::min();

    // ArgumentOutOfRangeError for a capacity below 1.
    explicit FrameLoopStatus(int32_t capacity);

    void Update(std::string_view stage, int64_t now, const FrameLoopSample& sample);
    // Reports allowed again, and the loop counts as updated and advancing now.
    void Reset(int64_t now);
    void SuppressReports();
    // The loop counts as updated and advancing now; suppression and the last
    // report stay (the watchdog after a time it did not watch).
    void Resume(int64_t now);
    // Forgets when the last report was made, for a clock that counts from 0
    // again (a replaced clock): a time on the old one means nothing on it.
    void ForgetLastReport();
    // A report when the loop has not updated for limit ms, or the simulation
    // runs but has not advanced for limit ms, at most once per repeat
    // interval.
    std::optional<StallReport> CheckStall(int64_t now, int64_t limit, int64_t repeatInterval);
    StallReport CaptureReport(int64_t now);

    int64_t LastUpdate() const;
    int64_t LastProgress() const;

private:
    StallReport BuildReport(int64_t elapsed, std::string_view reason, int64_t sinceUpdate, int64_t sinceProgress) const;
    std::vector<std::string> RecentStageLines() const;

    mutable std::mutex mutex_;
    std::vector<StageEntry> recent_;
    std::string stage_{DefaultText};
    std::string connectionState_{DefaultText};
    std::string waitReason_;
    int32_t start_ = 0;
    int32_t count_ = 0;
    int32_t waitingClients_ = 0;
    int32_t firstWaitedClient_ = -1;
    int64_t lastUpdate_ = 0;
    int64_t lastProgress_ = 0;
    int64_t lastReport_ = NoReport;
    int32_t localFrame_ = 0;
    int32_t renderFrameCount_ = 0;
    int32_t networkFrame_ = 0;
    bool running_ = false;
    bool reportsSuppressed_ = false;
};

} // namespace Veltor
