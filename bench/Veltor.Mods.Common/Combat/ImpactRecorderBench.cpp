// 10^6 sprite records into the impact recorder from four threads, against
// the floor: the same entries pushed into a vector behind a mutex, with no
// ids and no tracing. Each runs once, into its own empty store.

#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"
#include "Veltor.Mods.Common/Combat/Warheads/ImpactRecorder.h"

#include <benchmark/benchmark.h>

#include <mutex>
#include <vector>

namespace ImpactRecorderBench {

using namespace Veltor;
using Veltor::Common::ImpactRecorder;
using Veltor::Common::RecordedEffect;

constexpr int64_t RecordCount = 1000000;

TraceEventRing& Ring() {
    static TraceEventRing ring(TraceEventRing::SharedCapacity);
    return ring;
}

ImpactRecorder& Recorder() {
    static ImpactRecorder recorder(true, Ring());
    return recorder;
}
std::mutex floorMutex;
std::vector<RecordedEffect> floorEntries;

void BM_RecordOurs(benchmark::State& state) {
    ImpactRecorder& recorder = Recorder();
    const int64_t perThread = RecordCount / state.threads();
    for (auto _ : state)
        for (int64_t i = 0; i < perThread; ++i)
            recorder.RecordEffectCore("explosion", "burst", Int3Position(static_cast<int32_t>(i), 0, 0), 0);
    state.SetItemsProcessed(state.iterations() * perThread);
}
BENCHMARK(BM_RecordOurs)
    ->Name("ImpactRecorder.MillionRecords/Ours")
    ->Threads(4)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_RecordReference(benchmark::State& state) {
    const int64_t perThread = RecordCount / state.threads();
    for (auto _ : state) {
        for (int64_t i = 0; i < perThread; ++i) {
            std::lock_guard lock(floorMutex);
            floorEntries.emplace_back(i, "explosion", "burst", Int3Position(static_cast<int32_t>(i), 0, 0), 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * perThread);
}
BENCHMARK(BM_RecordReference)
    ->Name("ImpactRecorder.MillionRecords/Reference")
    ->Threads(4)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace ImpactRecorderBench
