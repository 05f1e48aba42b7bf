#pragma once

// Logs work that took long, in two forms. All lines go to the "perf" log
// channel; times are measured with the monotonic high-resolution timestamp.
//
// - StartIfEnabled / ReportIfLong bracket one piece of per-frame work (an
//   entity's action, a component's tick) and log it when it took longer than
//   the debug settings' threshold. With reporting off this costs one read of
//   the switch, and ReportIfLong(0, ...) returns at once.
// - A PerfTimer object with its own threshold nests per thread: a timer
//   started while another runs on the same thread becomes its child, children
//   that took longer than their threshold are kept, and the outermost timer
//   writes the whole tree when it ends. Timers must end on the thread that
//   started them, innermost first.

#include "Veltor.Game/Support/Diagnostics/PerfTimerContext.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class Object;

class PerfTimer {
public:
    static constexpr std::string_view LogChannel = "perf";
    static constexpr std::string_view IndentUnit = "  ";
    // Follows the milliseconds on every line of a tree; the header lines are
    // indented by its length plus the width of the milliseconds so that the
    // names line up.
    static constexpr std::string_view MillisecondsLabel = " ms  ";
    static constexpr int32_t MillisecondsWidth = 6;
    static constexpr int32_t DashColumn = 50;
    static constexpr int32_t MinimumDashes = 15;

    // Installs what the timers read (null: reporting off, no frame counter).
    // The context must stay alive while it is installed.
    static void SetContext(const PerfTimerContext* context);
    // Replaces the timestamp (ticks of MonotonicTimestampFrequency) for
    // tests; null restores the real one.
    static void SetTimestampSourceForTesting(int64_t (*source)());
    static int64_t Timestamp();

    // A start timestamp, or 0 when reporting is off. Picks up a changed
    // threshold setting.
    static int64_t StartIfEnabled();
    // The end timestamp, or 0 when start was 0. Logs the operation when it
    // took more than the threshold's ticks (exactly the threshold is not
    // enough); switching reporting off after the start does not prevent it.
    static int64_t ReportIfLong(int64_t start, std::string_view label, std::string_view subject);
    // The same, naming the subject by its type.
    static int64_t ReportIfLong(int64_t start, std::string_view label, const Object& subject);
    // "Long operation: <ms> ms in frame <frame>: <label> <subject>"; the
    // frame is "-" without a current command manager.
    static void ReportLongOperation(int64_t start, int64_t end, std::string_view label, std::string_view subject);
    // Truncation of frequency × ms / 1000, in single precision.
    static int64_t MsToTicks(float ms);
    // Reads the setting's threshold into the cached forms, whatever the
    // switch says.
    static void RefreshThreshold();
    static int64_t ThresholdTicks();

    PerfTimer(std::string name, float thresholdMs);
    // Ends the timer when Dispose was not called.
    ~PerfTimer();
    PerfTimer(const PerfTimer&) = delete;
    PerfTimer& operator=(const PerfTimer&) = delete;

    // Ends the timer: the thread's current timer becomes the parent again;
    // the outermost timer writes its tree, a nested one joins its parent's
    // children when it took longer than its threshold. Later calls do nothing.
    void Dispose();

    // Valid once the timer has ended.
    float ElapsedMs() const;
    const std::string& Name() const noexcept { return name_; }
    uint8_t Depth() const noexcept { return depth_; }

private:
    // What a tree line needs of a timer that has ended.
    struct Finished {
        std::string Name;
        uint8_t Depth = 0;
        int64_t ThresholdTicks = 0;
        int64_t ElapsedTicks = 0;
        std::vector<Finished> Children;
    };

    static float TicksToMs(int64_t ticks);
    static void WriteTree(const Finished& timer);

    std::string name_;
    PerfTimer* parent_;
    std::vector<Finished> children_;
    int64_t thresholdTicks_;
    uint8_t depth_;
    int64_t start_;
    int64_t elapsed_ = 0;
    bool disposed_ = false;
};

} // namespace Veltor
