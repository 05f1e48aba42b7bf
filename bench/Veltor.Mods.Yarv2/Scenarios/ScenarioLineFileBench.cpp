// What it costs the scenario runner to push every result line through to
// the device: ScenarioLineFile.Ours writes one line of a case row's length
// and waits for fdatasync, the reference writes the same line without the
// wait. Both time the wall clock, since the flush waits for the disk rather
// than the processor; the figure to read is the time a line beside the
// game's 40 ms tick. The files lie in the build tree next to the program,
// not under the temporary folder, which may be held in memory and would
// make the flush free.

#include "Veltor.Mods.Yarv2/Scenarios/ScenarioLineFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace ScenarioLineFileBench {

using namespace Veltor::Yarv2;

std::filesystem::path FolderInBuildTree() {
    const auto folder = std::filesystem::canonical("/proc/self/exe").parent_path() / "bench-files" / "ScenarioLineFile";
    std::filesystem::create_directories(folder);
    return folder;
}

const std::string& Line() {
    static const std::string line =
        "\"N1-position-0\",\"passed\",\"\",412,4,4,4,yes,yes,yes,1873,\"SprayA|SprayB|Flash|Smoke\"";
    return line;
}

void Run(benchmark::State& state, bool flushed, const char* name) {
    const auto path = FolderInBuildTree() / name;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    {
        ScenarioLineFile file(path, ScenarioLineFile::Mode::CreateNew);
        for (auto _ : state) {
            if (flushed)
                file.WriteLineAndFlush(Line());
            else
                file.WriteLine(Line());
        }
        file.Close();
    }
    state.counters["us_per_line"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::filesystem::remove(path, ignored);
}

void BM_Ours(benchmark::State& state) { Run(state, true, "flushed.csv"); }
void BM_Reference(benchmark::State& state) { Run(state, false, "buffered.csv"); }

BENCHMARK(BM_Ours)->Name("ScenarioLineFile/Ours")->UseRealTime();
BENCHMARK(BM_Reference)->Name("ScenarioLineFile/Reference")->UseRealTime();

} // namespace ScenarioLineFileBench
