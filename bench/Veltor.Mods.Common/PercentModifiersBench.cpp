// Stacked percentage modifiers: ours (an exact fraction in 128 bits) against
// an int64 multiply-divide loop (fast, but truncating at every step) and
// against a 50-digit decimal type, on the same values with 1 to 8 modifiers.

#include "Veltor.Mods.Common/Helpers/PercentMath.h"

#include <benchmark/benchmark.h>
#include <boost/multiprecision/cpp_dec_float.hpp>

#include <cstdint>
#include <random>
#include <vector>

namespace PercentModifiersBench {

struct Input {
    int32_t Value;
    std::vector<int32_t> Percentages;
};

// Values lie in -10000 to 9999 and percentages in 50 to 200. The generator's output is fixed by
// the C++ standard and no library distribution is used, so a given count yields the same inputs on
// every platform.
std::vector<Input> Inputs(int count) {
    std::mt19937 random(7);
    std::vector<Input> inputs;
    for (int i = 0; i < 1024; ++i) {
        Input in{static_cast<int32_t>(random() % 20000) - 10000, {}};
        for (int k = 0; k < count; ++k) in.Percentages.push_back(static_cast<int32_t>(50 + random() % 151));
        inputs.push_back(std::move(in));
    }
    return inputs;
}

void BM_Ours(benchmark::State& state) {
    auto inputs = Inputs(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (const Input& in : inputs)
            benchmark::DoNotOptimize(Veltor::Common::ApplyPercentModifiers(in.Value, in.Percentages));
    // One iteration handles all 1024 inputs, so the rate is per value, whatever the number of
    // modifiers.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(inputs.size()));
}
BENCHMARK(BM_Ours)->Name("PercentModifiers/Ours")->DenseRange(1, 8);

void BM_Int64Loop(benchmark::State& state) {
    auto inputs = Inputs(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (const Input& in : inputs) {
            int64_t v = in.Value;
            // Rounds towards zero after each modifier, so errors build up: 5 with 50 % and 200 %
            // goes to 2 and then 4, where the exact answer is 5. Eight doublings of 10000 stay far
            // below the int64 limit.
            for (int32_t p : in.Percentages) v = v * p / 100;
            benchmark::DoNotOptimize(v);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(inputs.size()));
}
BENCHMARK(BM_Int64Loop)->Name("PercentModifiers/Reference")->DenseRange(1, 8);

void BM_Decimal50(benchmark::State& state) {
    using Decimal = boost::multiprecision::cpp_dec_float_50;
    auto inputs = Inputs(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (const Input& in : inputs) {
            Decimal v(in.Value);
            // Each division by 100 adds at most two decimals, so eight modifiers need 16, well
            // within 50 digits. The fraction is cut once, at the end.
            for (int32_t p : in.Percentages) v = v * Decimal(p) / 100;
            benchmark::DoNotOptimize(static_cast<int64_t>(boost::multiprecision::trunc(v)));
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(inputs.size()));
}
BENCHMARK(BM_Decimal50)->Name("PercentModifiersDecimal/Reference")->DenseRange(1, 8);

// Repeats BM_Ours under a second name so that the decimal reference has a partner in the results.
void BM_OursAgainstDecimal(benchmark::State& state) { BM_Ours(state); }
BENCHMARK(BM_OursAgainstDecimal)->Name("PercentModifiersDecimal/Ours")->DenseRange(1, 8);

} // namespace PercentModifiersBench
