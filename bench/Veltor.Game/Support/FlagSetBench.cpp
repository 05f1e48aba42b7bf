// Union and overlap of named flag sets over 200 names, against
// boost::dynamic_bitset on the same bits.

#include "Veltor.Game/Support/Collections/FlagSet.h"

#include <benchmark/benchmark.h>
#include <boost/dynamic_bitset.hpp>

#include <random>
#include <string>
#include <vector>

namespace FlagSetBench {

// Times union and overlap on neighbouring pairs of random sets. Members() yields index lists from
// a fixed seed, and OurSets() and ReferenceSets() each turn them into their own set type, so both
// sides hold the same members. The sets are built before the timed loops. The empty tag serves
// only as the template argument of FlagSet.
struct BenchTag {};
constexpr int NameCount = 200;
constexpr int SetCount = 256;

std::vector<std::vector<int>> Members() {
    // The fixed seed makes every call return the same lists. Each name enters a set with a chance
    // of one in eight, about 25 of 200, in ascending order.
    std::mt19937 random(11);
    std::vector<std::vector<int>> sets(SetCount);
    for (auto& s : sets)
        for (int i = 0; i < NameCount; ++i)
            if (random() % 8 == 0) s.push_back(i);
    return sets;
}

std::vector<Veltor::FlagSet<BenchTag>> OurSets() {
    std::vector<std::string> all;
    for (int i = 0; i < NameCount; ++i) all.push_back("name" + std::to_string(i));
    // A set of all the names is built first, so FlagSet meets them in index order and not in the
    // order the random subsets would bring them.
    Veltor::FlagSet<BenchTag> registerInOrder(all);
    benchmark::DoNotOptimize(registerInOrder);
    std::vector<Veltor::FlagSet<BenchTag>> sets;
    for (const auto& members : Members()) {
        std::vector<std::string> names;
        for (int m : members) names.push_back(all[m]);
        sets.emplace_back(names);
    }
    return sets;
}

std::vector<boost::dynamic_bitset<uint64_t>> ReferenceSets() {
    std::vector<boost::dynamic_bitset<uint64_t>> sets;
    for (const auto& members : Members()) {
        // All bitsets get the same length, which the union and intersects operators require of
        // their operands.
        boost::dynamic_bitset<uint64_t> b(NameCount);
        for (int m : members) b.set(m);
        sets.push_back(b);
    }
    return sets;
}

void BM_FlagSetUnion(benchmark::State& state) {
    auto sets = OurSets();
    // The last pair is 254 and 255, so a pass makes 255 unions, matching the item count below.
    for (auto _ : state)
        for (int i = 0; i + 1 < SetCount; ++i) benchmark::DoNotOptimize(sets[i].Union(sets[i + 1]));
    state.SetItemsProcessed(state.iterations() * (SetCount - 1));
}
void BM_DynamicBitsetUnion(benchmark::State& state) {
    auto sets = ReferenceSets();
    for (auto _ : state)
        for (int i = 0; i + 1 < SetCount; ++i) benchmark::DoNotOptimize(sets[i] | sets[i + 1]);
    state.SetItemsProcessed(state.iterations() * (SetCount - 1));
}
void BM_FlagSetOverlap(benchmark::State& state) {
    auto sets = OurSets();
    // Two sets share a given name with a chance of 1 in 64, about 3 names per pair, so few pairs
    // are disjoint.
    for (auto _ : state)
        for (int i = 0; i + 1 < SetCount; ++i) benchmark::DoNotOptimize(sets[i].Overlaps(sets[i + 1]));
    state.SetItemsProcessed(state.iterations() * (SetCount - 1));
}
void BM_DynamicBitsetOverlap(benchmark::State& state) {
    auto sets = ReferenceSets();
    for (auto _ : state)
        for (int i = 0; i + 1 < SetCount; ++i) benchmark::DoNotOptimize(sets[i].intersects(sets[i + 1]));
    state.SetItemsProcessed(state.iterations() * (SetCount - 1));
}

BENCHMARK(BM_FlagSetUnion)->Name("FlagSet.Union/Ours");
BENCHMARK(BM_DynamicBitsetUnion)->Name("FlagSet.Union/Reference");
BENCHMARK(BM_FlagSetOverlap)->Name("FlagSet.Overlaps/Ours");
BENCHMARK(BM_DynamicBitsetOverlap)->Name("FlagSet.Overlaps/Reference");

} // namespace FlagSetBench
