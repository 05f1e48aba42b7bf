/*
 * Keeps the loop's latest stage, the simulation's counters and a ring of recent stages, and turns
 * them into stall reports. Update stamps two times: the last update, and the last progress, which
 * stands still while a running simulation stays on one frame. CheckStall measures both against a
 * limit. The times come from the callers, so they must all be on one clock.
 */
#include "Veltor.Game/Application/FrameLoop/FrameLoopStatus.h"

#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

// A bad capacity throws before the object exists. The ring is never resized afterwards, so the
// modulo by its size never divides by zero.
FrameLoopStatus::FrameLoopStatus(int32_t capacity)
    : recent_(capacity >= 1 ? static_cast<std::size_t>(capacity)
                            : throw ArgumentOutOfRangeError("capacity", "The stage history needs room for one entry.")),
      waitReason_(FrameCommandManager::InitialWaitingReason) {}

void FrameLoopStatus::Update(std::string_view stage, int64_t now, const FrameLoopSample& sample) {
    std::lock_guard lock(mutex_);
    // Progress stands still only while the simulation runs on one local frame.
    if (!sample.Running || !running_ || sample.LocalFrame != localFrame_) lastProgress_ = now;
    stage_ = stage;
    lastUpdate_ = now;
    // Stored only after the progress test above, which needs the previous update's frame; stored
    // earlier, each running frame would look stuck.
    localFrame_ = sample.LocalFrame;
    renderFrameCount_ = sample.RenderFrameCount;
    networkFrame_ = sample.NetworkFrame;
    connectionState_ = sample.ConnectionState;
    waitReason_ = sample.WaitReason;
    waitingClients_ = sample.WaitingClients;
    firstWaitedClient_ = sample.FirstWaitedClient;
    running_ = sample.Running;

    const int32_t capacity = static_cast<int32_t>(recent_.size());
    // With capacity 4 and a full ring starting at 0, the slot is (0 + 4) % 4 = 0: the oldest entry
    // is overwritten and the start moves to 1.
    StageEntry& slot = recent_[static_cast<std::size_t>((start_ + count_) % capacity)];
    slot.Time = now;
    slot.Stage = stage;
    if (count_ < capacity)
        ++count_;
    else
        start_ = (start_ + 1) % capacity;
}

void FrameLoopStatus::Reset(int64_t now) {
    std::lock_guard lock(mutex_);
    // lastReport_ is left alone, so the repeat interval still applies after a reset.
    reportsSuppressed_ = false;
    lastUpdate_ = lastProgress_ = now;
}

void FrameLoopStatus::Resume(int64_t now) {
    std::lock_guard lock(mutex_);
    lastUpdate_ = lastProgress_ = now;
}

void FrameLoopStatus::ForgetLastReport() {
    std::lock_guard lock(mutex_);
    lastReport_ = NoReport;
}

void FrameLoopStatus::SuppressReports() {
    std::lock_guard lock(mutex_);
    reportsSuppressed_ = true;
}

std::optional<StallReport> FrameLoopStatus::CheckStall(int64_t now, int64_t limit, int64_t repeatInterval) {
    std::lock_guard lock(mutex_);
    if (reportsSuppressed_) return std::nullopt;
    const int64_t sinceUpdate = now - lastUpdate_;
    const int64_t sinceProgress = now - lastProgress_;
    // A simulation that is not running can stall only through missing updates.
    const bool stalled = sinceUpdate >= limit || (running_ && sinceProgress >= limit);
    if (!stalled) return std::nullopt;
    // NoReport is tested first because subtracting the smallest int64 from a time could overflow.
    if (lastReport_ != NoReport && now - lastReport_ < repeatInterval) return std::nullopt;
    lastReport_ = now;
    // A missing update outranks missing progress. With a limit of 5000, 200 ms since the update
    // and 6000 since progress give the progress reason with 6000 elapsed.
    if (sinceUpdate < limit) return BuildReport(sinceProgress, NoProgressReason, sinceUpdate, sinceProgress);
    return BuildReport(sinceUpdate, NoUpdateReason, sinceUpdate, sinceProgress);
}

// Ignores suppression and leaves lastReport_ alone, so a requested report does not delay the next
// stall report.
StallReport FrameLoopStatus::CaptureReport(int64_t now) {
    std::lock_guard lock(mutex_);
    const int64_t sinceUpdate = now - lastUpdate_;
    return BuildReport(sinceUpdate, OnDemandReason, sinceUpdate, now - lastProgress_);
}

int64_t FrameLoopStatus::LastUpdate() const {
    std::lock_guard lock(mutex_);
    return lastUpdate_;
}

int64_t FrameLoopStatus::LastProgress() const {
    std::lock_guard lock(mutex_);
    return lastProgress_;
}

// The caller must hold mutex_. It is not recursive, so this must neither lock it nor call the
// public methods, which do.
StallReport FrameLoopStatus::BuildReport(int64_t elapsed, std::string_view reason, int64_t sinceUpdate,
                                         int64_t sinceProgress) const {
    StallReport report;
    report.Stage = stage_;
    report.Reason = reason;
    report.ElapsedMs = elapsed;
    report.SinceUpdateMs = sinceUpdate;
    report.SinceProgressMs = sinceProgress;
    report.LocalFrame = localFrame_;
    report.RenderFrameCount = renderFrameCount_;
    report.NetworkFrame = networkFrame_;
    report.ConnectionState = connectionState_;
    report.WaitReason = waitReason_;
    report.WaitingClients = waitingClients_;
    report.FirstWaitedClient = firstWaitedClient_;
    report.RecentStages = RecentStageLines();
    return report;
}

std::vector<std::string> FrameLoopStatus::RecentStageLines() const {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count_));
    const int32_t capacity = static_cast<int32_t>(recent_.size());
    for (int32_t i = 0; i < count_; ++i) {
        // Reads from the oldest entry to the newest; a line looks like "1200|loop pass".
        const StageEntry& entry = recent_[static_cast<std::size_t>((start_ + i) % capacity)];
        lines.push_back(fmt::format("{}{}{}", entry.Time, StageSeparator, entry.Stage));
    }
    return lines;
}

} // namespace Veltor
