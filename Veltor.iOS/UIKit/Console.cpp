/*
 * Sends lines to a replaceable sink or, when none is set, to the standard output or the detail
 * writer; one lock guards the sink for all threads.
 */
#include "Veltor.iOS/UIKit/Console.h"

#include "Veltor.Game/Support/Logging/ConsoleOutput.h"

#include <cstdio>
#include <mutex>

namespace Veltor::iOS {

namespace {

struct ConsoleState {
    std::mutex lock;
    std::function<void(const std::string&)> sink;
};

ConsoleState& ConsoleStateOf() {
    static ConsoleState state;
    return state;
}

} // namespace

void Console::WriteLine(std::string_view line) {
    ConsoleState& state = ConsoleStateOf();
    std::lock_guard lock(state.lock);
    if (state.sink) {
        // The sink runs with the lock held, so it must not call back into Console: the mutex is
        // not recursive.
        state.sink(std::string(line));
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Console::WriteDetail(std::string_view line) {
    std::function<void(const std::string&)> sink;
    {
        std::lock_guard guard(ConsoleStateOf().lock);
        // Copied so that the sink runs after the lock is released, even if another thread replaces
        // it meanwhile.
        sink = ConsoleStateOf().sink;
    }
    if (sink) {
        sink(std::string(line));
        return;
    }
    WriteConsoleDetail(line);
}

// An empty function removes the sink and brings back normal output.
void Console::SetSinkForTesting(std::function<void(const std::string&)> sink) {
    ConsoleState& state = ConsoleStateOf();
    std::lock_guard lock(state.lock);
    state.sink = std::move(sink);
}

} // namespace Veltor::iOS
