/*
 * Swaps a collecting sink in for the current one and hands the captured lines out in batches. The
 * sink locks around its list, so threads may log while a test takes lines.
 */
#include "TestSupport/ScopedLogCapture.h"

#include "Veltor.Game/Support/Logging.h"

#include <utility>

namespace Veltor::Testing {

class ScopedLogCapture::Sink final : public LogSink {
public:
    void Write(std::string_view channel, std::string_view line) override {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::string(channel) + "|" + std::string(line));
    }
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex_);
        // Emptying the list under the same lock means no line is lost or returned twice.
        return std::exchange(lines_, {});
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<Sink>()), previous_(InstallLogSink(sink_)) {}

// Nested captures must end in reverse order, or an older sink is put back too early.
ScopedLogCapture::~ScopedLogCapture() { InstallLogSink(previous_); }

std::vector<std::string> ScopedLogCapture::Take() { return sink_->Take(); }

} // namespace Veltor::Testing
