/*
 * Samples the process's processor use, memory figures and counters, at most once per interval. The
 * constructor fills in a default for missing sources, reading the system's clocks and
 * /proc/self/statm. Sample calls the sources, works out processor use from the change since the
 * previous sample, and keeps the result to hand out again until the interval has passed. All of
 * this state belongs to the sampler object, so separate samplers measure separately.
 */
#include "Veltor.Game/Support/Diagnostics/ResourceSampler.h"

#include "Veltor.Game/Support/Threading/EngineClock.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace Veltor {

namespace {

// Field 0 (virtual size) or 1 (resident size) of /proc/self/statm, in bytes.
int64_t ReadStatmField(int field) {
    unsigned long long pages[2] = {0, 0};
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr) throw InvalidOperationError("The process's memory figures could not be read.");
    const int read = std::fscanf(file, "%llu %llu", &pages[0], &pages[1]);
    // Closed before the result is judged, so the failure path does not leave the file open.
    std::fclose(file);
    if (read != 2) throw InvalidOperationError("The process's memory figures could not be read.");
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    unsigned long long bytes = 0;
    // The file counts pages: 2560 pages of 4096 bytes are 10,485,760 bytes. Both the product and
    // its fit in a signed number are checked, since the cast below would otherwise give a negative
    // size.
    if (pageSize <= 0 || __builtin_mul_overflow(pages[field], static_cast<unsigned long long>(pageSize), &bytes) ||
        bytes >= (1ull << 63))
        throw OverflowError(fmt::format("The process figure {} does not fit a signed 64-bit number.", pages[field]));
    return static_cast<int64_t>(bytes);
}

} // namespace

ResourceSampler::ResourceSampler(Options options) : options_(std::move(options)) {
    if (!options_.Clock) options_.Clock = [] { return NowMilliseconds(); };
    if (!options_.ProcessorTime)
        options_.ProcessorTime = [](int64_t& time) {
            // Sample expects a false result rather than an exception when the time cannot be read.
            try {
                time = ReadProcessorTime();
                return true;
            } catch (const Error&) {
                return false;
            }
        };
    if (!options_.Figures[0]) options_.Figures[0] = [] { return std::optional<int64_t>(ReadProcessFigureA()); };
    if (!options_.Figures[1]) options_.Figures[1] = [] { return std::optional<int64_t>(ReadProcessFigureB()); };
    // With a stand-by that returns 0, Sample can call every counter without testing it.
    for (CounterSource& counter : options_.Counters)
        if (!counter) counter = [] { return int64_t{0}; };
}

ResourceSample ResourceSampler::Sample() {
    const int64_t now = options_.Clock();
    // The first call has nothing to return yet and measures at once.
    if (hasSample_ && now - lastTime_ < options_.IntervalMs) return last_;
    int64_t processorTime = 0;
    const bool read = options_.ProcessorTime(processorTime);
    ResourceSample sample;
    // A percentage needs two successful readings in a row; after a failed one, the next sample
    // also keeps the default value.
    if (read && previousRead_ && hasSample_)
        sample.ProcessorUse = ProcessorPercent(processorTime - previousTime_, options_.ProcessorCount,
                                               static_cast<double>(now - lastTime_));
    hasSample_ = true;
    lastTime_ = now;
    previousRead_ = read;
    previousTime_ = processorTime;
    for (std::size_t i = 0; i < sample.Figures.size(); ++i)
        sample.Figures[i] = options_.Figures[i] ? options_.Figures[i]() : std::nullopt;
    for (std::size_t i = 0; i < sample.Counters.size(); ++i) sample.Counters[i] = options_.Counters[i]();
    if (options_.Extra) sample.Extra = options_.Extra();
    last_ = sample;
    return sample;
}

double ResourceSampler::ProcessorPercent(int64_t delta, int32_t processorCount, double elapsedMs) noexcept {
    // Written as a negation so that a NaN is caught too, along with zero and negative times.
    if (!(elapsedMs > 0)) return 0;
    // Processor time comes in units of 100 ns, 10,000 to the millisecond. A delta of 5,000,000 is
    // 500 ms; over 1000 ms on 4 processors that is 12.5 percent.
    const double deltaMs = static_cast<double>(delta) / 10000.0;
    const double percent = deltaMs / elapsedMs / std::max(processorCount, 1) * 100.0;
    return std::clamp(percent, 0.0, 100.0);
}

std::string ResourceSampler::FormatMegabytes(bool present, int64_t bytes) {
    if (!present) return std::string(MissingText);
    std::string text = fmt::format("{:.2f}", static_cast<double>(bytes) * (1.0 / 1048576.0));
    // The two decimals guarantee a point, which stops the trimming before the whole number's own
    // zeros: "1.50" becomes "1.5", and "100.00" becomes "100." and then "100".
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text + std::string(MegabyteSuffix);
}

int64_t ResourceSampler::ReadProcessorTime() {
    timespec time{};
    if (::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time) != 0)
        throw InvalidOperationError("The process's processor time could not be read.");
    // 1.5 seconds gives 15,000,000 units of 100 ns.
    return static_cast<int64_t>(time.tv_sec) * 10000000 + static_cast<int64_t>(time.tv_nsec) / 100;
}

// Figure A is the resident size and figure B the virtual size.
int64_t ResourceSampler::ReadProcessFigureA() { return ReadStatmField(1); }

int64_t ResourceSampler::ReadProcessFigureB() { return ReadStatmField(0); }

} // namespace Veltor
