// Runs every benchmark, then prints for each pair named "<Group>/Ours" and
// "<Group>/Reference" the ratio of their times (below 1: ours is faster).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            // The name as registered: what Iterations(), UseManualTime() and
            // the like append would hide the side.
            std::string name = run.run_name.function_name;
            std::size_t slash = name.rfind('/');
            if (slash == std::string::npos) continue;
            std::string group = name.substr(0, slash), side = name.substr(slash + 1);
            if (side == "Ours") ours_[group] = run.GetAdjustedRealTime();
            if (side == "Reference") reference_[group] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nratio of time, ours / reference:\n");
        for (const auto& [group, ours] : ours_) {
            auto ref = reference_.find(group);
            if (ref == reference_.end() || ref->second <= 0) continue;
            std::printf("  %-40s %8.2f\n", group.c_str(), ours / ref->second);
        }
    }

private:
    std::map<std::string, double> ours_, reference_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
