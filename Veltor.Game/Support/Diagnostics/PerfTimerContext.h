#pragma once

#include <cstdint>
#include <optional>

namespace Veltor {

// What the long-operation timers read of the running engine: the debug
// settings' reporting switch and threshold, and the local frame counter of
// the current command manager. The application core installs one with
// PerfTimer::SetContext. Read from any thread that times work.
class PerfTimerContext {
public:
    virtual ~PerfTimerContext() = default;

    virtual bool ReportLongOperations() const = 0;
    virtual float LongOperationThresholdMs() const = 0;
    // nullopt while there is no current command manager.
    virtual std::optional<int32_t> CurrentLocalFrame() const = 0;

protected:
    PerfTimerContext() = default;
    PerfTimerContext(const PerfTimerContext&) = default;
    PerfTimerContext& operator=(const PerfTimerContext&) = default;
};

} // namespace Veltor
