#pragma once

// Every source of the benchmark program includes this first (CMakeLists.txt
// passes it with -include): BENCHMARK then registers the function through a
// wrapper that turns an exception escaping it into a failed run of that
// benchmark, so that the program carries on with the others and the report
// names the failure. The library itself lets the exception end the program.
//
// A benchmark of several threads should not throw: a thread that leaves
// early never reaches the barrier the others wait at.

#include <benchmark/benchmark.h>

#include <deque>
#include <mutex>
#include <string>

namespace VeltorBench {

class GuardedBenchmark final : public benchmark::internal::Benchmark {
public:
    GuardedBenchmark(const char* name, benchmark::internal::Function* function)
        : Benchmark(name), function_(function) {}
    void Run(benchmark::State& state) override;

private:
    benchmark::internal::Function* function_;
    // The failure texts the runs point at; they live as long as the program.
    std::mutex mutex_;
    std::deque<std::string> messages_;
};

} // namespace VeltorBench

#undef BENCHMARK
#define BENCHMARK(...)                                                                                                 \
    BENCHMARK_PRIVATE_DECLARE(_benchmark_) = (::benchmark::internal::RegisterBenchmarkInternal(                        \
        new ::VeltorBench::GuardedBenchmark(#__VA_ARGS__, &__VA_ARGS__)))
