// The ring buffer against boost::circular_buffer: 4096 items added to a
// buffer of capacity 1000 (so most adds overwrite), then one walk over it.

#include "Veltor.Game/Support/Collections/RingBuffer.h"

#include <benchmark/benchmark.h>
#include <boost/circular_buffer.hpp>

#include <cstdint>

namespace RingBufferBench {

// Times two workloads on each buffer type: adding with a walk, and a long run of adds alone. The
// add-and-walk benchmarks keep one buffer for all iterations, while the long runs build a new one
// each time.
constexpr int32_t Capacity = 1000;
constexpr int32_t Adds = 4096;

void BM_RingBufferAddWalk(benchmark::State& state) {
    // The buffer outlives the iterations, so only the first one fills empty slots, 1000 of its
    // 4096 adds. Later iterations overwrite on every add.
    Veltor::RingBuffer<int64_t> buffer(Capacity);
    for (auto _ : state) {
        for (int32_t i = 0; i < Adds; ++i) buffer.Add(i);
        int64_t sum = 0;
        for (int64_t item : buffer.Walk()) sum += item;
        benchmark::DoNotOptimize(sum);
    }
    // An iteration counts 4096 adds and 1000 visited items, 5096 in all.
    state.SetItemsProcessed(state.iterations() * (Adds + Capacity));
}
BENCHMARK(BM_RingBufferAddWalk)->Name("RingBuffer.AddWalk/Ours");

void BM_CircularBufferAddWalk(benchmark::State& state) {
    boost::circular_buffer<int64_t> buffer(Capacity);
    for (auto _ : state) {
        for (int32_t i = 0; i < Adds; ++i) buffer.push_back(i);
        int64_t sum = 0;
        // After the adds the buffer holds 3096 to 4095, so the sum is 3595500 in every iteration.
        for (int64_t item : buffer) sum += item;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (Adds + Capacity));
}
BENCHMARK(BM_CircularBufferAddWalk)->Name("RingBuffer.AddWalk/Reference");

} // namespace RingBufferBench

namespace RingBufferBench {

// Ten million adds into a buffer of capacity 1024: all but the first 1024
// overwrite the oldest item.
constexpr int32_t ManyAdds = 10'000'000;
constexpr int32_t ManyAddsCapacity = 1024;

void BM_RingBufferManyAdds(benchmark::State& state) {
    for (auto _ : state) {
        // Built inside the loop, so allocation is timed and every iteration starts empty.
        Veltor::RingBuffer<int32_t> buffer(ManyAddsCapacity);
        for (int32_t i = 0; i < ManyAdds; ++i) buffer.Add(i);
        benchmark::DoNotOptimize(buffer.Last());
    }
    state.SetItemsProcessed(state.iterations() * ManyAdds);
}
BENCHMARK(BM_RingBufferManyAdds)->Name("RingBuffer.TenMillionAdds/Ours")->Unit(benchmark::kMillisecond);

void BM_CircularBufferManyAdds(benchmark::State& state) {
    for (auto _ : state) {
        boost::circular_buffer<int32_t> buffer(ManyAddsCapacity);
        // Of these adds, 9998976 overwrite an older item.
        for (int32_t i = 0; i < ManyAdds; ++i) buffer.push_back(i);
        // Reading the newest item, 9999999, gives the adds a visible result.
        benchmark::DoNotOptimize(buffer.back());
    }
    state.SetItemsProcessed(state.iterations() * ManyAdds);
}
BENCHMARK(BM_CircularBufferManyAdds)->Name("RingBuffer.TenMillionAdds/Reference")->Unit(benchmark::kMillisecond);

} // namespace RingBufferBench
