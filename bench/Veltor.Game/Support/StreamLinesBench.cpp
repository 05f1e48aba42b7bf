// The pooled line reader against std::getline, over the same 8 MiB of text
// in memory (lines of 0..200 characters, some ending in CR LF).

#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamLines.h"

#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace StreamLinesBench {

// Builds one text on first use and has both benchmarks split it into lines and add up the line
// lengths. The generator's seed is fixed, so the text is the same in every run. Each total goes to
// DoNotOptimize, which keeps the compiler from dropping the loop.
const std::string& Text() {
    static const std::string text = [] {
        std::mt19937 random(3);
        std::string t;
        // The size is tested only between lines, so the text ends with a whole line and can pass 8
        // MiB by at most 201 bytes.
        while (t.size() < (8u << 20)) {
            std::size_t length = random() % 201;
            for (std::size_t i = 0; i < length; ++i) t += static_cast<char>('a' + random() % 26);
            t += random() % 4 == 0 ? "\r\n" : "\n";
        }
        return t;
    }();
    return text;
}

void BM_StreamLines(benchmark::State& state) {
    const std::string& text = Text();
    Veltor::MemoryStream stream(std::vector<uint8_t>(text.begin(), text.end()), false);
    for (auto _ : state) {
        // Each iteration reads the one stream again from its start.
        stream.SetPosition(0);
        std::size_t total = 0;
        for (const Veltor::LineView& line : Veltor::StreamLines(stream)) total += static_cast<std::size_t>(line.Length);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_StreamLines)->Name("StreamLines/Ours");

void BM_Getline(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        std::istringstream in(text);
        std::size_t total = 0;
        for (std::string line; std::getline(in, line);) {
            // getline removes only the LF, so "ab\r" loses its CR here and counts as 2.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            total += line.size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Getline)->Name("StreamLines/Reference");

} // namespace StreamLinesBench
