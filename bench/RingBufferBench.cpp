// The ring buffer against boost::circular_buffer: 4096 items added to a
// buffer of capacity 1000 (so most adds overwrite), then one walk over it.

#include "Veltor.Game/Support/RingBuffer.h"

#include <benchmark/benchmark.h>
#include <boost/circular_buffer.hpp>

#include <cstdint>

namespace {

// Smaller than Adds, so a pass leaves just the last 1000 values, 3096 to 4095, whose sum is
// 3595500.
constexpr int32_t Capacity = 1000;
constexpr int32_t Adds = 4096;

void BM_RingBufferAddWalk(benchmark::State& state) {
    // Lives across iterations: the first pass starts empty and overwrites 3096 times, later ones
    // start full and overwrite on every add.
    Veltor::RingBuffer<int64_t> buffer(Capacity);
    for (auto _ : state) {
        for (int32_t i = 0; i < Adds; ++i) buffer.Add(i);
        int64_t sum = 0;
        for (int64_t item : buffer.Walk()) sum += item;
        benchmark::DoNotOptimize(sum);
    }
    // Counts an add and a visited item alike, 4096 + 1000 = 5096 per iteration; the reference must
    // count the same for the rates to compare.
    state.SetItemsProcessed(state.iterations() * (Adds + Capacity));
}
BENCHMARK(BM_RingBufferAddWalk)->Name("RingBuffer.AddWalk/Ours");

void BM_CircularBufferAddWalk(benchmark::State& state) {
    boost::circular_buffer<int64_t> buffer(Capacity);
    for (auto _ : state) {
        for (int32_t i = 0; i < Adds; ++i) buffer.push_back(i);
        int64_t sum = 0;
        for (int64_t item : buffer) sum += item;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (Adds + Capacity));
}
BENCHMARK(BM_CircularBufferAddWalk)->Name("RingBuffer.AddWalk/Reference");

} // namespace
