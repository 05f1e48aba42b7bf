#include "GuardedBenchmark.h"

#include <exception>

namespace VeltorBench {

void GuardedBenchmark::Run(benchmark::State& state) {
    std::string failure;
    try {
        function_(state);
        return;
    } catch (const std::exception& error) {
        failure = std::string("threw: ") + error.what();
    } catch (...) {
        failure = "threw something that is no std::exception";
    }
    const char* text = nullptr;
    {
        std::lock_guard lock(mutex_);
        text = messages_.emplace_back(std::move(failure)).c_str();
    }
    // Also stops the timer where the exception left it running.
    state.SkipWithError(text);
}

} // namespace VeltorBench
