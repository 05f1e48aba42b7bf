/*
 * Filters a client's map statuses before they are sent. ReportState and ReportUnknown translate
 * their input and hand it to Report, which compares it with the last status it let through. Only a
 * status that is returned updates that memory, so the caller should send whatever it gets.
 */
#include "Veltor.Game/Services/ProgressReporter.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

namespace {

constexpr int32_t DownloadingKind = static_cast<int32_t>(MapStatusKind::Downloading);

} // namespace

ProgressReporter::ProgressReporter(ClockFunction clock) : clock_(std::move(clock)) {
    // An empty std::function would throw when called, so refusing it here lets Report call the
    // clock unchecked.
    if (!clock_) throw ArgumentNullError("clock");
}

std::optional<ProgressStatus> ProgressReporter::Report(std::string_view id, int32_t kind, int32_t percent) {
    if (!ProgressStatus::IsValidId(id) || !ProgressStatus::IsValid(kind, percent)) return std::nullopt;
    // Forgetting the last status lets a new map's first download update skip the throttle.
    if (id != currentId_) {
        currentId_ = std::string(id);
        hasLast_ = false;
        lastId_.clear();
        lastKind_ = 0;
        lastPercent_ = 0;
    }
    if (hasLast_ && lastId_ == id && lastKind_ == kind && lastPercent_ == percent) return std::nullopt;
    const int64_t now = clock_();
    // Holds back only download after download; a change of kind goes out at once. With 40 percent
    // sent at 1000, 41 at 1200 is dropped and 42 at 1250 passes. Dropped updates leave lastTime_
    // alone, so a steady stream cannot extend the window.
    if (hasLast_ && lastKind_ == DownloadingKind && kind == DownloadingKind && now - lastTime_ < ThrottleMs)
        return std::nullopt;
    hasLast_ = true;
    lastId_ = std::string(id);
    lastKind_ = kind;
    lastPercent_ = percent;
    lastTime_ = now;
    return ProgressStatus(std::string(id), static_cast<MapStatusKind>(kind), percent);
}

std::pair<int32_t, int32_t> ProgressReporter::KindOfState(int32_t sourceState, int32_t sourcePercent) noexcept {
    switch (sourceState) {
    case 0: return {static_cast<int32_t>(MapStatusKind::Available), 100};
    case 1: return {static_cast<int32_t>(MapStatusKind::Unsupported), -1};
    case 2: return {static_cast<int32_t>(MapStatusKind::Missing), -1};
    case 3: return {static_cast<int32_t>(MapStatusKind::Queued), -1};
    case 4:
        // State 4 splits by percentage: 57 stays downloading at 57, 100 becomes finishing with -1,
        // and 0 or anything out of range is downloading with -1.
        if (sourcePercent == 100) return {static_cast<int32_t>(MapStatusKind::Finishing), -1};
        if (sourcePercent >= 1 && sourcePercent <= 99) return {DownloadingKind, sourcePercent};
        return {DownloadingKind, -1};
    case 5: return {static_cast<int32_t>(MapStatusKind::Invalid), -1};
    default: return {static_cast<int32_t>(MapStatusKind::Unknown), -1};
    }
}

std::optional<ProgressStatus> ProgressReporter::ReportState(std::string_view id, int32_t sourceState,
                                                            int32_t sourcePercent) {
    auto [kind, percent] = KindOfState(sourceState, sourcePercent);
    return Report(id, kind, percent);
}

std::optional<ProgressStatus> ProgressReporter::ReportUnknown(std::string_view id) {
    return Report(id, static_cast<int32_t>(MapStatusKind::Unknown), -1);
}

} // namespace Veltor
