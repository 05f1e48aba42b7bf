// Runs every benchmark, then prints for each comparison the ratio of our
// time to each reference's (below 1: ours is faster), with its goal.
//
// A comparison registers "<Group>/Ours" and one or more references on the
// same input: "<Group>/Reference", or "<Group>/Reference.<name>" where
// there are several. With --benchmark_repetitions every side is measured
// several times and the ratio is that of the two medians, so one noisy
// repetition does not decide it. The repetitions of all benchmarks run
// interleaved in random order (unless the command line or the environment
// says otherwise), so that a change in the machine's load during the run
// falls on both sides of a comparison rather than on whichever ran later.
// A goal that is missed is marked; it is a report, never a failure: the
// machine may be busy.
//
// Times are CPU times of the benchmark's thread, which a busy machine does
// not inflate by the time it spends waiting for a processor; benchmarks that
// time themselves (UseManualTime, as the multi-threaded ones do) keep their
// own wall time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What a comparison must show. A ratio goal bounds ours / reference; a time
// goal bounds our own time per iteration (where the need is absolute, as
// for work done every frame). Measure names a counter that both sides
// report and that the comparison is about, in place of the time.
struct Goal {
    double MaxRatio = 0;   // 0: none
    double MaxSeconds = 0; // 0: none
    std::string_view Measure;
    std::string_view Why;
};

const std::map<std::string, Goal, std::less<>>& Goals() {
    static const std::map<std::string, Goal, std::less<>> goals = {
        {"InterfaceCast", {1.0, 0, {}, "about a dynamic_cast or less"}},
        {"DataTreeParse", {1.0, 0, {}, "faster than libyaml"}},
        {"MtRandom.Next", {1.05, 0, {}, "the draw of std::mt19937"}},
        {"CellValueGrid.Get", {1.2, 0, {}, "within 1.2 of a plain vector"}},
        {"CellValueGrid.Set", {1.2, 0, {}, "within 1.2 of a plain vector"}},
        {"SyncHash", {0, 0.5e-3, {}, "every frame, on one core"}},
        {"WriteLogLine8Producers", {0, 0, "p99_ns", {}}},
        {"HostFanOut", {1.5, 0, {}, "within 1.5 of a bare relay"}},
        {"FuzzyDecision.Evaluate50v50", {2.0, 0, {}, "ratings and lock within 2 of the bare engine"}},
        {"AiSquadManager.Cycle40x25", {0.1, 0, {}, "the squads spread over the cycle's ticks"}},
        {"TerrainLight.ColourAt", {1.0, 0, "ns_per_lookup", "no slower per lookup than an R-tree"}},
    };
    return goals;
}

struct Side {
    std::vector<double> Seconds;            // per iteration, one per repetition
    std::map<std::string, std::vector<double>> Counters;
    std::optional<double> AggregateSeconds; // the median aggregate, when only that was reported
    std::map<std::string, double> AggregateCounters;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::optional<double> MedianOf(const Side& side, std::string_view measure) {
    if (measure.empty()) {
        if (!side.Seconds.empty()) return Median(side.Seconds);
        return side.AggregateSeconds;
    }
    auto it = side.Counters.find(std::string(measure));
    if (it != side.Counters.end() && !it->second.empty()) return Median(it->second);
    auto agg = side.AggregateCounters.find(std::string(measure));
    if (agg != side.AggregateCounters.end()) return agg->second;
    return std::nullopt;
}

std::string TimeText(double seconds) {
    char text[32];
    if (seconds < 1e-6)
        std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
    else if (seconds < 1e-3)
        std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    return text;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // The name as registered: what Iterations(), UseManualTime() and
            // the like append would hide the side.
            std::string name = run.run_name.function_name;
            std::size_t slash = name.rfind('/');
            if (slash == std::string::npos) continue;
            std::string group = name.substr(0, slash), side = name.substr(slash + 1);
            if (side != "Ours" && side.rfind("Reference", 0) != 0) continue;
            Side& s = sides_[group][side];
            const bool ownTime = !run.run_name.time_type.empty(); // manual or real time asked for
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                const double seconds = ownTime ? run.real_accumulated_time : run.cpu_accumulated_time;
                s.Seconds.push_back(seconds / static_cast<double>(run.iterations));
                for (const auto& [counter, value] : run.counters) s.Counters[counter].push_back(value.value);
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                s.AggregateSeconds = (ownTime ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) /
                                     benchmark::GetTimeUnitMultiplier(run.time_unit);
                for (const auto& [counter, value] : run.counters) s.AggregateCounters[counter] = value.value;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nratio ours / reference (medians of the repetitions, CPU time; below 1: ours is faster):\n");
        int misses = 0;
        for (const auto& [group, bySide] : sides_) {
            auto ours = bySide.find("Ours");
            if (ours == bySide.end()) continue;
            auto goalEntry = Goals().find(group);
            const Goal goal = goalEntry != Goals().end() ? goalEntry->second : Goal{};
            for (const auto& [sideName, reference] : bySide) {
                if (sideName == "Ours") continue;
                std::optional<double> a = MedianOf(ours->second, goal.Measure), b = MedianOf(reference, goal.Measure);
                if (!a || !b || *b <= 0) continue;
                const double ratio = *a / *b;
                const bool named = sideName.size() > 10 && sideName[9] == '.';
                std::string label = group + (sideName == "Reference" ? std::string()
                                             : named                 ? " vs " + sideName.substr(10)
                                                                     : " vs " + sideName);
                if (!goal.Measure.empty()) label += " (" + std::string(goal.Measure) + ")";
                std::string goalText = "no goal";
                bool missed = false;
                if (goal.MaxRatio > 0) {
                    char text[64];
                    std::snprintf(text, sizeof text, "goal <= %.2f", goal.MaxRatio);
                    goalText = text;
                    missed = ratio > goal.MaxRatio;
                } else if (goal.MaxSeconds > 0) {
                    const std::optional<double> seconds = MedianOf(ours->second, {});
                    goalText = "goal ours < " + TimeText(goal.MaxSeconds) + ", is " +
                               (seconds ? TimeText(*seconds) : std::string("?"));
                    missed = !seconds || *seconds >= goal.MaxSeconds;
                }
                if (!goal.Why.empty()) goalText += " (" + std::string(goal.Why) + ")";
                std::printf("  %-48s %8.3f  %s%s\n", label.c_str(), ratio, goalText.c_str(), missed ? "  MISSED" : "");
                misses += missed ? 1 : 0;
            }
        }
        if (misses > 0) std::printf("%d goal(s) missed\n", misses);
    }

private:
    std::map<std::string, std::map<std::string, Side>> sides_;
};

} // namespace

int main(int argc, char** argv) {
    constexpr std::string_view interleavingFlag = "--benchmark_enable_random_interleaving";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    const bool chosen = std::getenv("BENCHMARK_ENABLE_RANDOM_INTERLEAVING") != nullptr ||
                        std::any_of(args.begin(), args.end(),
                                    [&](const char* arg) { return std::string_view(arg).starts_with(interleavingFlag); });
    if (!chosen) args.insert(args.begin() + (argc > 0 ? 1 : 0), interleaving);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
