/*
 * Keeps logged lines in a sink shared between the capture and the logging system, with one mutex
 * guarding its lines and its read position. Take moves that position without erasing, so Lines
 * still returns the whole log.
 */
#include "TestSupport/CapturedLog.h"

#include "Veltor.Game/Support/Logging/LogSink.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <mutex>

namespace Veltor::Testing {

class CapturedLog::Sink final : public LogSink {
public:
    void Write(std::string_view channel, std::string_view line) override {
        std::lock_guard guard(lock_);
        lines_.push_back(std::string(channel) + ": " + std::string(line));
    }
    std::vector<std::string> Lines() const {
        std::lock_guard guard(lock_);
        return lines_;
    }
    std::vector<std::string> Take() {
        std::lock_guard guard(lock_);
        // With five lines held and taken_ at 3, this copies the last two.
        std::vector<std::string> taken(lines_.begin() + static_cast<std::ptrdiff_t>(taken_), lines_.end());
        taken_ = lines_.size();
        return taken;
    }

private:
    mutable std::mutex lock_;
    std::vector<std::string> lines_;
    std::size_t taken_ = 0;
};

// Relies on sink_ being declared before previous_: the sink must exist before it is installed.
CapturedLog::CapturedLog() : sink_(std::make_shared<Sink>()), previous_(InstallLogSink(sink_)) {}

CapturedLog::~CapturedLog() { InstallLogSink(previous_); }

std::vector<std::string> CapturedLog::Lines() const { return sink_->Lines(); }

std::vector<std::string> CapturedLog::Take() { return sink_->Take(); }

} // namespace Veltor::Testing
