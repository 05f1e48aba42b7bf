#include "Veltor.Game/Support/Logging/ConsoleOutput.h"

#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdio>

namespace Veltor {

namespace {

std::atomic<bool>& Shown() {
    static std::atomic<bool> shown{true};
    return shown;
}

} // namespace

void WriteConsoleDetail(std::string_view line) {
    if (Shown().load(std::memory_order_relaxed)) {
        fmt::print("{}\n", line);
        std::fflush(stdout);
    }
    WriteLogLine(ConsoleDetailLogChannel, line);
}

void WriteConsoleNotice(std::string_view line) {
    fmt::print("{}\n", line);
    std::fflush(stdout);
    WriteLogLine(ConsoleDetailLogChannel, line);
}

void WriteConsoleWarning(std::string_view line) {
    fmt::print(stderr, "veltor: warning: {}\n", line);
    std::fflush(stderr);
    WriteLogLine(ConsoleDetailLogChannel, line);
}

void ShowConsoleDetails(bool shown) noexcept { Shown().store(shown, std::memory_order_relaxed); }

bool ConsoleDetailsShown() noexcept { return Shown().load(std::memory_order_relaxed); }

} // namespace Veltor
