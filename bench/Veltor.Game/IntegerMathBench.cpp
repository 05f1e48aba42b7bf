// The shared generator against std::mt19937, and the integer square root
// against std::sqrt corrected to the exact floor, on the same inputs.

#include "Veltor.Game/Primitives/IntegerMath.h"
#include "Veltor.Game/Primitives/MtRandom.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace IntegerMathBench {

void BM_MtRandomNext(benchmark::State& state) {
    Veltor::MtRandom random(5489);
    for (auto _ : state) benchmark::DoNotOptimize(random.Next());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MtRandomNext)->Name("MtRandom.Next/Ours");

void BM_StdMt19937(benchmark::State& state) {
    std::mt19937 random(5489);
    for (auto _ : state) benchmark::DoNotOptimize(static_cast<int32_t>(random() % 2147483647u));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StdMt19937)->Name("MtRandom.Next/Reference");

std::vector<int64_t> SquareInputs() {
    std::vector<int64_t> values;
    std::mt19937_64 random(1);
    for (int i = 0; i < 4096; ++i) values.push_back(static_cast<int64_t>(random() >> (1 + i % 40)));
    return values;
}

void BM_IntegerSqrt64(benchmark::State& state) {
    auto values = SquareInputs();
    for (auto _ : state)
        for (int64_t v : values) benchmark::DoNotOptimize(Veltor::IntegerSqrt(v));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_IntegerSqrt64)->Name("IntegerSqrt64/Ours");

// std::sqrt rounds, so its result is nudged to the exact floor. Roots of
// int64 values stay below 2^32, so their squares fit in uint64.
int64_t CorrectedSqrt(int64_t v) {
    auto r = static_cast<uint64_t>(std::sqrt(static_cast<double>(v)));
    const auto value = static_cast<uint64_t>(v);
    while (r > 0 && r * r > value) --r;
    while ((r + 1) * (r + 1) <= value) ++r;
    return static_cast<int64_t>(r);
}

void BM_CorrectedStdSqrt64(benchmark::State& state) {
    auto values = SquareInputs();
    for (auto _ : state)
        for (int64_t v : values) benchmark::DoNotOptimize(CorrectedSqrt(v));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_CorrectedStdSqrt64)->Name("IntegerSqrt64/Reference");

} // namespace IntegerMathBench
