/*
 * Keeps the last reported point size and insets in one locked record and copies both out before
 * building metrics from them.
 */
#include "Veltor.Game/Application/Display/DisplayState.h"

#include <mutex>

namespace Veltor {

namespace {

struct ViewReport {
    std::mutex lock;
    Int2Pair pointSize;
    SafeAreaInsets insets;
};

ViewReport& Report() {
    static ViewReport report;
    return report;
}

} // namespace

void DisplayState::SetViewMetrics(Int2Pair pointSize, SafeAreaInsets insets) {
    ViewReport& report = Report();
    std::lock_guard guard(report.lock);
    report.pointSize = pointSize;
    report.insets = insets;
}

DisplayMetrics DisplayState::Current(Int2Pair pixelSize) {
    Int2Pair pointSize;
    SafeAreaInsets insets;
    {
        ViewReport& report = Report();
        std::lock_guard guard(report.lock);
        pointSize = report.pointSize;
        insets = report.insets;
    }
    // Without a report, 1920 x 1080 pixels also count as 1920 x 1080 points; a stored (0, 500)
    // becomes 1 x 500.
    if (pointSize.X == 0 && pointSize.Y == 0) pointSize = pixelSize;
    return DisplayMetrics(pixelSize, pointSize, insets);
}

} // namespace Veltor
