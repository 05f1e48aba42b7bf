// What one observation tick of an impact case costs when the impact
// recorder already holds many entries: each tick asks the recorder for what
// appeared at the target since the detonation and follows those effects.
// The recorder's query walks every entry, so ScenarioObserve.Ours asks it
// with 10 000 older impacts recorded elsewhere, and the reference asks an
// empty one (only the case's own four effects and its sound); the ratio is
// what the long history costs a tick.

#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"
#include "Veltor.Mods.Common/Combat/Warheads/ImpactRecorder.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/EffectTracker.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace ScenarioObserveBench {

using namespace Veltor;

constexpr int32_t History = 10000;
const Int3Position Target(7 * 1024 + 512, 7 * 1024 + 512, 0);

void Run(benchmark::State& state, int32_t history) {
    TraceEventRing ring(TraceEventRing::SharedCapacity);
    Common::ImpactRecorder recorder(true, ring);
    for (int32_t i = 0; i < history; ++i)
        recorder.RecordEffectCore("explosion", "flash", Int3Position(1024 * (i % 64), 1024 * (i / 64), 0), i);
    const int64_t mark = recorder.LastIdCore();
    for (int32_t i = 0; i < 4; ++i) recorder.RecordEffectCore("explosion", "flash", Target, history + i);
    recorder.RecordSoundCore("explode-small", Target, history, nullptr, true);
    for (auto _ : state) {
        const Common::RecordedImpacts impacts = recorder.QueryCore(mark, Target);
        Yarv2::EffectTracker tracker(4);
        for (const Common::RecordedEffect& effect : impacts.Effects()) tracker.AddSeen(effect.Id());
        benchmark::DoNotOptimize(tracker.SeenCount());
        benchmark::DoNotOptimize(impacts.Sounds().size());
    }
}

void BM_Ours(benchmark::State& state) { Run(state, History); }
void BM_Reference(benchmark::State& state) { Run(state, 0); }

BENCHMARK(BM_Ours)->Name("ScenarioObserve/Ours");
BENCHMARK(BM_Reference)->Name("ScenarioObserve/Reference");

} // namespace ScenarioObserveBench
