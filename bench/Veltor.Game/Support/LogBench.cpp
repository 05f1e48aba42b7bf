// WriteLogLine's latency with 8 producers at once, against the asynchronous
// logger of spdlog writing plain lines to a file. Each iteration starts fresh
// (new log, new file), lets 8 threads log 2000 lines each as fast as they
// can, and measures every single call; the logs are shut down and drained
// outside the measured time. The counters give the median and the 99th
// percentile of one call over all iterations; the time is the wall time of
// the burst. spdlog's queue has room for a whole burst, so neither side
// blocks for lack of room.

#include "Veltor.Game/Support/Logging/LogChannels.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include "BenchTempFolder.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <spdlog/async.h>
#include <spdlog/async_logger.h>
#include <spdlog/sinks/basic_file_sink.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace LogBench {

namespace fs = std::filesystem;

constexpr int Producers = 8;
constexpr int LinesPerProducer = 2000;

// Our side's own temporary folder; it is also made the support directory,
// so our log files go there.
const fs::path& OursFolder() {
    static const fs::path& folder = []() -> const fs::path& {
        const fs::path& path = VeltorBench::TempFolderFor("WriteLogLine8Producers.Ours");
        Veltor::PlatformPaths::ResetForTesting();
        Veltor::PlatformPaths::SetSupportDirectoryOverride(path.string());
        return path;
    }();
    return folder;
}

std::string LineText(int producer, int number) {
    return fmt::format("producer {} line {}: unit 1234 reached cell 56,78 after 9 ticks", producer, number);
}

// Runs one burst: every producer logs its lines through `log`, timing each
// call. Returns the wall time of the burst in seconds.
double Burst(const std::function<void(const std::string&)>& log, std::vector<int64_t>& latencies) {
    std::vector<std::vector<int64_t>> perProducer(Producers, std::vector<int64_t>(LinesPerProducer));
    std::latch ready(Producers + 1);
    std::atomic<bool> go{false};
    std::chrono::steady_clock::time_point start;
    {
        std::vector<std::jthread> threads;
        for (int p = 0; p < Producers; ++p)
            threads.emplace_back([&, p] {
                std::vector<int64_t>& mine = perProducer[static_cast<std::size_t>(p)];
                ready.arrive_and_wait();
                while (!go.load(std::memory_order_acquire)) {
                }
                std::string line;
                for (int i = 0; i < LinesPerProducer; ++i) {
                    line = LineText(p, i);
                    auto before = std::chrono::steady_clock::now();
                    log(line);
                    auto after = std::chrono::steady_clock::now();
                    mine[static_cast<std::size_t>(i)] =
                        std::chrono::duration_cast<std::chrono::nanoseconds>(after - before).count();
                }
            });
        ready.arrive_and_wait();
        start = std::chrono::steady_clock::now();
        go.store(true, std::memory_order_release);
    }
    auto end = std::chrono::steady_clock::now();
    for (const std::vector<int64_t>& mine : perProducer) latencies.insert(latencies.end(), mine.begin(), mine.end());
    return std::chrono::duration<double>(end - start).count();
}

void ReportLatencies(benchmark::State& state, std::vector<int64_t>& latencies) {
    if (latencies.empty()) return;
    std::sort(latencies.begin(), latencies.end());
    auto at = [&](double fraction) {
        return static_cast<double>(
            latencies[static_cast<std::size_t>(fraction * static_cast<double>(latencies.size() - 1))]);
    };
    state.counters["p50_ns"] = at(0.50);
    state.counters["p99_ns"] = at(0.99);
    state.SetItemsProcessed(static_cast<int64_t>(latencies.size()));
}

void BM_WriteLogLine(benchmark::State& state) {
    OursFolder();
    std::vector<int64_t> latencies;
    for (auto _ : state) {
        auto channels = std::make_shared<Veltor::LogChannels>();
        channels->AddChannel("bench", "ours.log", false);
        std::shared_ptr<Veltor::LogSink> previous = Veltor::InstallLogSink(channels);
        double seconds = Burst([](const std::string& line) { Veltor::WriteLogLine("bench", line); }, latencies);
        state.SetIterationTime(seconds);
        Veltor::ShutdownLogging();
        Veltor::InstallLogSink(previous);
    }
    ReportLatencies(state, latencies);
}
BENCHMARK(BM_WriteLogLine)
    ->Name("WriteLogLine8Producers/Ours")
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

void BM_SpdlogAsync(benchmark::State& state) {
    std::string path = (VeltorBench::TempFolderFor("WriteLogLine8Producers.Reference") / "reference.log").string();
    std::vector<int64_t> latencies;
    for (auto _ : state) {
        auto pool = std::make_shared<spdlog::details::thread_pool>(Producers * LinesPerProducer * 2, 1);
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
        auto logger = std::make_shared<spdlog::async_logger>("bench", sink, pool, spdlog::async_overflow_policy::block);
        logger->set_pattern("%v");
        double seconds = Burst([&](const std::string& line) { logger->info(line); }, latencies);
        state.SetIterationTime(seconds);
        logger->flush();
        logger.reset();
        pool.reset(); // drains the queue and joins its thread
    }
    ReportLatencies(state, latencies);
}
BENCHMARK(BM_SpdlogAsync)
    ->Name("WriteLogLine8Producers/Reference")
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

} // namespace LogBench
