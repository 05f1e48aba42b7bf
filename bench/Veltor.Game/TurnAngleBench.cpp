// The table sine and cosine against std::sin and std::cos, on the same
// angles (the reference gets them already converted to radians).

#include "Veltor.Game/Primitives/TurnAngle.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace TurnAngleBench {

// Gives the table functions and the standard ones the same 4096 pseudo-random angles, of 1024
// steps to the turn. The seed is fixed, so every call returns the same list, and Radians relies on
// this to match it element by element. Conversion is done before timing.
std::vector<Veltor::TurnAngle> Angles() {
    std::vector<Veltor::TurnAngle> angles;
    std::mt19937 random(7);
    for (int i = 0; i < 4096; ++i) angles.emplace_back(static_cast<int32_t>(random() % 1024));
    return angles;
}

std::vector<double> Radians() {
    std::vector<double> radians;
    // 512 steps are half a turn, so angle 256 becomes 256 * pi / 512 = pi / 2.
    for (Veltor::TurnAngle angle : Angles()) radians.push_back(angle.Angle() * std::numbers::pi / 512.0);
    return radians;
}

// The function's type is a template parameter, so the compiler can inline the lambda into the
// loop.
template <class Function>
void RunOurs(benchmark::State& state, Function function) {
    auto angles = Angles();
    for (auto _ : state)
        for (Veltor::TurnAngle angle : angles) benchmark::DoNotOptimize(function(angle));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(angles.size()));
}

template <class Function>
void RunReference(benchmark::State& state, Function function) {
    auto radians = Radians();
    for (auto _ : state)
        for (double r : radians) benchmark::DoNotOptimize(function(r));
    // One item is one call, so each pass counts 4096.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(radians.size()));
}

void BM_TurnAngleSin(benchmark::State& state) {
    RunOurs(state, [](Veltor::TurnAngle a) { return a.Sin(); });
}
BENCHMARK(BM_TurnAngleSin)->Name("TurnAngle.Sin/Ours");

void BM_StdSin(benchmark::State& state) {
    // std::sin is overloaded and can't be passed by name alone; the lambda picks the double
    // version.
    RunReference(state, [](double r) { return std::sin(r); });
}
BENCHMARK(BM_StdSin)->Name("TurnAngle.Sin/Reference");

void BM_TurnAngleCos(benchmark::State& state) {
    RunOurs(state, [](Veltor::TurnAngle a) { return a.Cos(); });
}
BENCHMARK(BM_TurnAngleCos)->Name("TurnAngle.Cos/Ours");

void BM_StdCos(benchmark::State& state) {
    RunReference(state, [](double r) { return std::cos(r); });
}
BENCHMARK(BM_StdCos)->Name("TurnAngle.Cos/Reference");

} // namespace TurnAngleBench
