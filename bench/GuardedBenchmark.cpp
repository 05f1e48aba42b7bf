#include "GuardedBenchmark.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <ctime>
#include <exception>
#include <utility>

namespace VeltorBench {

namespace {

double CpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Below this much processor time of its own, a run's share of other
// threads' time says more about the machine than about the run.
constexpr double MeaningfulCpuSeconds = 1e-3;
// Other threads' time below this share of the run's own is background
// (the library's timer, the allocator) rather than the run's work.
constexpr double NoticedShare = 0.25;

} // namespace

GuardedBenchmark::GuardedBenchmark(const char* name, std::function<void(benchmark::State&)> function)
    : Benchmark(name), function_(std::move(function)) {}

void GuardedBenchmark::Run(benchmark::State& state) {
    // The threads of one run share the process: only a run of one thread
    // may reset what the process holds.
    const bool alone = state.threads() == 1;
    if (alone) Veltor::PlatformPaths::ResetForTesting();
    const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double threadStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    std::string failure;
    try {
        function_(state);
    } catch (const std::exception& error) {
        failure = std::string("threw: ") + error.what();
    } catch (...) {
        failure = "threw something that is no std::exception";
    }
    if (!alone) {
        if (!failure.empty()) Fail(state, std::move(failure));
        return;
    }
    const double own = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;
    const double others = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart - own;
    if (own >= MeaningfulCpuSeconds && others > NoticedShare * own) state.counters["other_threads_cpu"] = others / own;
    Veltor::PlatformPaths::ResetForTesting();
    if (Veltor::QuadBatchRenderer::Current() != nullptr) {
        Veltor::QuadBatchRenderer::Uninstall();
        if (failure.empty()) failure = "left the quad batch renderer installed";
    }
    if (!failure.empty()) Fail(state, std::move(failure));
}

void GuardedBenchmark::Fail(benchmark::State& state, std::string failure) {
    const char* text = nullptr;
    {
        std::lock_guard lock(mutex_);
        text = messages_.emplace_back(std::move(failure)).c_str();
    }
    // Also stops the timer where the exception left it running.
    state.SkipWithError(text);
}

} // namespace VeltorBench
