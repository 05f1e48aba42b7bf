// The level heap against std::priority_queue as a min-heap: the same 4096
// pseudo-random keys pushed, then all popped.

#include "Veltor.Game/Support/Collections/LevelHeap.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <queue>
#include <random>
#include <vector>

namespace LevelHeapBench {

// Both benchmarks fill a heap with the keys made here and then empty it, building a new heap in
// every iteration so that its growth is timed too. The fixed seed gives both the same keys in the
// same order.
std::vector<int32_t> HeapInputs() {
    std::vector<int32_t> values;
    std::mt19937 random(7);
    // Dropping one bit keeps the key within int32_t and non-negative, at most 2147483647.
    for (int i = 0; i < 4096; ++i) values.push_back(static_cast<int32_t>(random() >> 1));
    return values;
}

void BM_LevelHeapPushPop(benchmark::State& state) {
    auto values = HeapInputs();
    for (auto _ : state) {
        Veltor::LevelHeap<int32_t> heap;
        for (int32_t v : values) heap.Add(v);
        while (!heap.IsEmpty()) benchmark::DoNotOptimize(heap.Pop());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_LevelHeapPushPop)->Name("LevelHeap.PushPop/Ours");

void BM_StdPriorityQueuePushPop(benchmark::State& state) {
    auto values = HeapInputs();
    for (auto _ : state) {
        // The standard queue yields the largest element first; std::greater reverses that.
        std::priority_queue<int32_t, std::vector<int32_t>, std::greater<int32_t>> heap;
        for (int32_t v : values) heap.push(v);
        while (!heap.empty()) {
            // pop() returns nothing, so the smallest key has to be read before it is removed.
            benchmark::DoNotOptimize(heap.top());
            heap.pop();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_StdPriorityQueuePushPop)->Name("LevelHeap.PushPop/Reference");

} // namespace LevelHeapBench
