// The match speed: a headless match of two bots on the sample map Duel,
// 30 000 ticks at most, on one core (one thread, stepped clock, no
// rendering). The match mostly ends in an outcome well before the limit, so
// the time for 30 000 ticks is worked out from the ticks per second. It
// reports the time, the ticks per second and the goal of at most 10 s for
// the 30 000 ticks; the goal is printed, not asserted. The content is loaded
// once, outside the timing.

#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.iOS/RegisterTypes.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <exception>
#include <memory>

namespace BotMatchBench {

using namespace Veltor::Common;

constexpr int32_t MatchTicks = 30000;
constexpr double GoalSeconds = 10.0;

void BM_BotMatchSpeed(benchmark::State& state) {
    HeadlessMatchSettings settings;
    settings.ContentFolder = std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / "sample";
    settings.Map = "Duel";
    settings.GameSeed = 7;
    settings.TickLimit = MatchTicks;
    std::shared_ptr<HeadlessMatchContent> content;
    try {
        content = std::make_shared<HeadlessMatchContent>(settings.ContentFolder, &Veltor::iOS::RegisterAllTypes);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    int64_t ticks = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        HeadlessMatchResult result;
        try {
            result = HeadlessMatchRunner(settings, content).Run();
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ticks += result.Ticks;
        benchmark::DoNotOptimize(result.FinalHash);
    }
    const double perSecond = seconds > 0 ? static_cast<double>(ticks) / seconds : 0;
    state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
    state.counters["ticks_per_s"] = perSecond;
    state.counters["s_per_30k_ticks"] = perSecond > 0 ? MatchTicks / perSecond : 0;
    state.counters["goal_s"] = GoalSeconds;
    fmt::print("Bot match: {} ticks in {:.2f} s, {:.0f} ticks/s; 30 000 ticks in {:.2f} s (goal: at most {:.0f} s)\n",
               ticks, seconds, perSecond, perSecond > 0 ? MatchTicks / perSecond : 0.0, GoalSeconds);
}
BENCHMARK(BM_BotMatchSpeed)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace BotMatchBench
