/*
 * Formats each line before taking the lock and writes it in one call, so lines from threads
 * sharing the sink don't interleave.
 */
#include "Veltor.Game/Support/Logging/StderrLogSink.h"

#include <fmt/format.h>

#include <cstdio>

namespace Veltor {

void StderrLogSink::Write(std::string_view channel, std::string_view line) {
    std::string text = fmt::format("[{}] {}\n", channel, line);
    std::lock_guard lock(mutex_);
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void StderrLogSink::Finish() {
    std::lock_guard lock(mutex_);
    std::fflush(stderr);
}

} // namespace Veltor
