// The frame loop's own cost per pass, and the cost of the statistics scopes
// that each of its steps opens.
//
// FrameLoopPass runs the paced loop over steps that do nothing, on a clock
// that moves one millisecond per pass, and counts the heap allocations made
// while it runs (the goal is none): the counter "allocs/pass".
//
// PerfStatsScopeDisabled and PerfStatsScopeEnabled time one scope of the
// shared statistics against a reference that does by hand what an enabled
// scope does: two steady_clock reads and a std::unordered_map::try_emplace
// of the name. No goal: the ratio says what a scope costs.

#include "Veltor.Game/Application/FrameLoop/FrameLoop.h"
#include "Veltor.Game/Application/FrameLoop/FrameLoopDriver.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Support/Diagnostics/PerfStats.h"

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <unordered_map>

namespace FrameLoopBench {

class IdleDriver final : public Veltor::FrameLoopDriver {
public:
    explicit IdleDriver(int64_t passes) : end_(passes) {}
    int64_t NowMilliseconds() override { return now_; }
    void Sleep(int32_t milliseconds) override { now_ += milliseconds; }
    bool ExitRequested() override { return ++passes_ > end_; }
    const Veltor::GraphicsSettings& Graphics() override { return graphics_; }
    int32_t LogicTimestep() override { return 1; }
    bool CatchingUp() override { return false; }
    bool InNormalPlay() override { return true; }
    void LogicTick() override { benchmark::DoNotOptimize(now_); }
    void RenderFrame() override { ++now_; }
    bool WindowSuspended() override { return false; }
    void PumpSuspendedInput() override {}

private:
    Veltor::GraphicsSettings graphics_;
    int64_t now_ = 0;
    int64_t passes_ = 0;
    int64_t end_;
};

void FrameLoopPass(benchmark::State& state) {
    constexpr int64_t Passes = 10000;
    int64_t allocated = 0;
    for (auto _ : state) {
        IdleDriver driver(Passes);
        int64_t before = VeltorBench::AllocationsSoFar();
        Veltor::RunFrameLoop(driver);
        allocated += VeltorBench::AllocationsSoFar() - before;
    }
    state.SetItemsProcessed(state.iterations() * Passes);
    state.counters["allocs/pass"] = static_cast<double>(allocated) / static_cast<double>(state.iterations() * Passes);
}
BENCHMARK(FrameLoopPass);

void PerfStatsScopeRun(benchmark::State& state, bool enabled) {
    Veltor::PerfStats& stats = Veltor::PerfStats::Shared();
    bool was = stats.Enabled();
    stats.SetEnabled(enabled);
    for (auto _ : state) {
        Veltor::PerfStatsScope scope = stats.Begin("frame");
        benchmark::DoNotOptimize(scope);
    }
    stats.SetEnabled(was);
    stats.Clear();
}

void PerfStatsScopeDisabled(benchmark::State& state) { PerfStatsScopeRun(state, false); }
void PerfStatsScopeEnabled(benchmark::State& state) { PerfStatsScopeRun(state, true); }
BENCHMARK(PerfStatsScopeDisabled)->Name("PerfStatsScopeDisabled/Ours");
BENCHMARK(PerfStatsScopeEnabled)->Name("PerfStatsScopeEnabled/Ours");

void PerfStatsScopeReference(benchmark::State& state) {
    std::unordered_map<std::string, int64_t> totals;
    const std::string name = "frame";
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto end = std::chrono::steady_clock::now();
        auto [entry, added] = totals.try_emplace(name, 0);
        entry->second += (end - start).count();
        benchmark::DoNotOptimize(entry);
    }
}
// The same reference serves both comparisons.
BENCHMARK(PerfStatsScopeReference)->Name("PerfStatsScopeDisabled/Reference");
BENCHMARK(PerfStatsScopeReference)->Name("PerfStatsScopeEnabled/Reference");

} // namespace FrameLoopBench
