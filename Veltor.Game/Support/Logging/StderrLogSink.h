#pragma once

#include "Veltor.Game/Support/Logging/LogSink.h"

#include <mutex>

namespace Veltor {

// The sink in place until another is installed: "[channel] line" on the
// standard error stream, one whole line at a time.
class StderrLogSink final : public LogSink {
public:
    void Write(std::string_view channel, std::string_view line) override;
    void Finish() override;

private:
    std::mutex mutex_;
};

} // namespace Veltor
