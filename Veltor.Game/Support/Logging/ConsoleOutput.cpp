/*
 * Prints lines on the terminal and passes details and notices on to the log as well. One atomic
 * flag decides whether details are printed, and one locked record holds the warnings already said
 * together with the sink that may take them. Both live in function-local statics, so they are
 * ready even for a caller that runs during static initialisation.
 */
#include "Veltor.Game/Support/Logging/ConsoleOutput.h"

#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace Veltor {

namespace {

std::atomic<bool>& Shown() {
    static std::atomic<bool> shown{true};
    return shown;
}

// The warnings said so far, under their lock.
struct SaidWarnings {
    std::mutex Lock;
    std::set<std::string, std::less<>> Lines;
    ConsoleWarningSink Sink;
};

SaidWarnings& Said() {
    static SaidWarnings said;
    return said;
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
    // The same file is read more than once in a run (every language
    // bundle): its warning is said once.
    SaidWarnings& said = Said();
    ConsoleWarningSink sink;
    {
        std::lock_guard guard(said.Lock);
        if (!said.Lines.emplace(line).second) return;
        // Copied under the lock but called after its release, so a sink may itself warn or replace
        // the sink without deadlocking.
        sink = said.Sink;
    }
    if (sink) {
        sink(line);
        return;
    }
    fmt::print(stderr, "veltor: warning: {}\n", line);
    std::fflush(stderr);
}

ConsoleWarningSink SetConsoleWarningSink(ConsoleWarningSink sink) {
    SaidWarnings& said = Said();
    std::lock_guard guard(said.Lock);
    // After the swap the parameter holds the previous sink, empty when none was set.
    std::swap(said.Sink, sink);
    return sink;
}

void ForgetConsoleWarnings() {
    SaidWarnings& said = Said();
    std::lock_guard guard(said.Lock);
    said.Lines.clear();
}

void ShowConsoleDetails(bool shown) noexcept { Shown().store(shown, std::memory_order_relaxed); }

bool ConsoleDetailsShown() noexcept { return Shown().load(std::memory_order_relaxed); }

} // namespace Veltor
