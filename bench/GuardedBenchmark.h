#pragma once

// Every source of the benchmark program includes this first (CMakeLists.txt
// passes it with -include): BENCHMARK and BENCHMARK_CAPTURE then register
// the function through a wrapper that
// - turns an exception escaping it into a failed run of that benchmark, so
//   that the program carries on with the others and the report names the
//   failure (the library itself lets the exception end the program);
// - gives each run a clean process: the engine's folders are reset before
//   and after it, and a run that leaves the quad renderer installed fails
//   (it would draw the next benchmark's frames into a dead window);
// - notes, on a run of one thread, how much processor time other threads
//   spent during it ("other_threads_cpu", as a share of the run's own),
//   so that the report can flag a row timed by its thread's processor time
//   while its work runs elsewhere.
//
// Repetitions are the program's passes over the whole list (BenchMain.cpp):
// a benchmark never asks for Repetitions of its own.
//
// A benchmark of several threads should not throw: a thread that leaves
// early never reaches the barrier the others wait at.

#include <benchmark/benchmark.h>

#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace VeltorBench {

class GuardedBenchmark final : public benchmark::internal::Benchmark {
public:
    GuardedBenchmark(const char* name, std::function<void(benchmark::State&)> function);
    void Run(benchmark::State& state) override;

private:
    void Fail(benchmark::State& state, std::string failure);

    std::function<void(benchmark::State&)> function_;
    // The failure texts the runs point at; they live as long as the program.
    std::mutex mutex_;
    std::deque<std::string> messages_;
};

} // namespace VeltorBench

#undef BENCHMARK
#define BENCHMARK(...)                                                                                                 \
    BENCHMARK_PRIVATE_DECLARE(_benchmark_) = (::benchmark::internal::RegisterBenchmarkInternal(                        \
        new ::VeltorBench::GuardedBenchmark(#__VA_ARGS__, &__VA_ARGS__)))

#undef BENCHMARK_CAPTURE
#define BENCHMARK_CAPTURE(function, caseName, ...)                                                                     \
    BENCHMARK_PRIVATE_DECLARE(_benchmark_) =                                                                           \
        (::benchmark::internal::RegisterBenchmarkInternal(new ::VeltorBench::GuardedBenchmark(                         \
            #function "/" #caseName, [](::benchmark::State& state) { function(state, __VA_ARGS__); })))
