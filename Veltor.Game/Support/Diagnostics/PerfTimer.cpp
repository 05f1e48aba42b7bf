/*
 * Times work and logs what took too long. The static calls compare one start and end against a
 * threshold that is cached in ticks, shared by all threads and refreshed from the installed
 * context. Timer objects instead form a tree through a per-thread pointer to the innermost running
 * timer: the constructor links to it and moves it down, Dispose moves it back up. Finished
 * children are handed to their parent as plain records, and nothing is written until the outermost
 * timer ends.
 */
#include "Veltor.Game/Support/Diagnostics/PerfTimer.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/MonotonicTimestamp.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>

namespace Veltor {

namespace {

std::atomic<const PerfTimerContext*> installedContext{nullptr};
std::atomic<int64_t (*)()> timestampSource{nullptr};
// Written by whichever thread starts a measurement; a stale value only delays
// a threshold change by one call.
std::atomic<float> cachedThresholdMs{0.0f};
std::atomic<int64_t> cachedThresholdTicks{0};

// One pointer per thread, so a timer never becomes the child of one running on another thread.
thread_local PerfTimer* currentTimer = nullptr;

void CacheThreshold(float ms) {
    cachedThresholdMs.store(ms, std::memory_order_relaxed);
    cachedThresholdTicks.store(PerfTimer::MsToTicks(ms), std::memory_order_relaxed);
}

std::string Repeat(std::string_view unit, std::size_t times) {
    std::string text;
    text.reserve(unit.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += unit;
    return text;
}

std::string TreeLine(float ms, std::string_view text) {
    // The width is filled in from the constant: 12.34 ms becomes "  12.3 ms  " followed by the
    // text.
    return fmt::format("{:{}.1f}{}{}", ms, PerfTimer::MillisecondsWidth, PerfTimer::MillisecondsLabel, text);
}

} // namespace

void PerfTimer::SetContext(const PerfTimerContext* context) { installedContext.store(context); }

void PerfTimer::SetTimestampSourceForTesting(int64_t (*source)()) { timestampSource.store(source); }

int64_t PerfTimer::Timestamp() {
    if (int64_t(*source)() = timestampSource.load(std::memory_order_relaxed)) return source();
    return MonotonicTimestamp();
}

int64_t PerfTimer::StartIfEnabled() {
    const PerfTimerContext* context = installedContext.load(std::memory_order_acquire);
    if (context == nullptr || !context->ReportLongOperations()) return 0;
    float ms = context->LongOperationThresholdMs();
    // The conversion to ticks is repeated only when the setting has changed; ReportIfLong then
    // needs just an integer comparison.
    if (ms != cachedThresholdMs.load(std::memory_order_relaxed)) CacheThreshold(ms);
    return Timestamp();
}

int64_t PerfTimer::ReportIfLong(int64_t start, std::string_view label, std::string_view subject) {
    if (start == 0) return 0;
    int64_t now = Timestamp();
    if (now - start > cachedThresholdTicks.load(std::memory_order_relaxed))
        ReportLongOperation(start, now, label, subject);
    return now;
}

int64_t PerfTimer::ReportIfLong(int64_t start, std::string_view label, const Object& subject) {
    // Tested here as well, so that the type's name is not looked up when reporting was off at the
    // start.
    if (start == 0) return 0;
    return ReportIfLong(start, label, subject.Type().Name());
}

void PerfTimer::ReportLongOperation(int64_t start, int64_t end, std::string_view label, std::string_view subject) {
    const PerfTimerContext* context = installedContext.load(std::memory_order_acquire);
    std::optional<int32_t> frame = context != nullptr ? context->CurrentLocalFrame() : std::nullopt;
    std::string frameText = frame ? std::to_string(*frame) : std::string("-");
    WriteLogLine(LogChannel, fmt::format("Long operation: {:{}.1f} ms in frame {}: {} {}", TicksToMs(end - start),
                                         MillisecondsWidth, frameText, label, subject));
}

int64_t PerfTimer::MsToTicks(float ms) {
    // At a frequency of 1,000,000 ticks per second, 2.5 ms gives 2500 ticks.
    return SaturatingCast<int64_t>(static_cast<float>(MonotonicTimestampFrequency) * ms / 1000.0f);
}

void PerfTimer::RefreshThreshold() {
    // Without a context the cached threshold stays as it was.
    if (const PerfTimerContext* context = installedContext.load(std::memory_order_acquire))
        CacheThreshold(context->LongOperationThresholdMs());
}

int64_t PerfTimer::ThresholdTicks() { return cachedThresholdTicks.load(std::memory_order_relaxed); }

float PerfTimer::TicksToMs(int64_t ticks) {
    return static_cast<float>(ticks) * 1000.0f / static_cast<float>(MonotonicTimestampFrequency);
}

// The depth is computed from parent_, which must therefore stay declared before depth_ in the
// class.
PerfTimer::PerfTimer(std::string name, float thresholdMs)
    : name_(std::move(name)), parent_(currentTimer), thresholdTicks_(MsToTicks(thresholdMs)),
      depth_(parent_ != nullptr ? static_cast<uint8_t>(parent_->depth_ + 1) : uint8_t{0}) {
    currentTimer = this;
    // Read last, so that setting up the timer is not part of its time.
    start_ = Timestamp();
}

PerfTimer::~PerfTimer() {
    try {
        Dispose();
    } catch (...) {
        // Only writing the tree can fail here (no log sink installed), and
        // then there is no log to tell.
    }
}

void PerfTimer::Dispose() {
    if (disposed_) return;
    // Set before anything that can throw; otherwise the destructor would end the timer a second
    // time after a failed write.
    disposed_ = true;
    elapsed_ = Timestamp() - start_;
    // Restored even for a timer that is dropped below, or the next timer on this thread would link
    // to one that has ended.
    currentTimer = parent_;
    // A dropped timer takes its kept children with it: a 5 ms child over its own 4 ms threshold is
    // lost when its nested parent ran 8 ms against 10.
    bool keep = parent_ == nullptr || elapsed_ > thresholdTicks_;
    if (!keep) return;
    // The name is copied because Name() can still be called after the end; the children are no
    // longer needed here and are moved.
    Finished finished{name_, depth_, thresholdTicks_, elapsed_, std::move(children_)};
    if (parent_ == nullptr)
        WriteTree(finished);
    else
        parent_->children_.push_back(std::move(finished));
}

float PerfTimer::ElapsedMs() const { return TicksToMs(elapsed_); }

// A timer with children gets a header line, its children's lines and a closing line with its
// total, whatever its own threshold. One without children gets a single line, and only if it
// reached its threshold, so a quick outermost timer with no kept children writes nothing.
void PerfTimer::WriteTree(const Finished& timer) {
    std::string prefix = Repeat(IndentUnit, timer.Depth);
    float ms = TicksToMs(timer.ElapsedTicks);
    if (!timer.Children.empty()) {
        std::string header(static_cast<std::size_t>(MillisecondsWidth) + MillisecondsLabel.size(), ' ');
        WriteLogLine(LogChannel, header + prefix + timer.Name);
        for (const Finished& child : timer.Children) WriteTree(child);
        // The dashes end at the same column at every depth until the minimum applies: depth 2 has
        // a prefix of 4 and gets 46 dashes, depth 18 has a prefix of 36 and gets 15 rather than
        // 14.
        auto dashes =
            static_cast<std::size_t>(std::max(DashColumn - static_cast<int32_t>(prefix.size()), MinimumDashes));
        WriteLogLine(LogChannel, TreeLine(ms, prefix + std::string(dashes, '-')));
    } else if (timer.ElapsedTicks >= timer.ThresholdTicks) {
        WriteLogLine(LogChannel, TreeLine(ms, prefix + timer.Name));
    }
}

} // namespace Veltor
