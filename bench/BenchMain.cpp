// Runs every benchmark, then prints for each comparison the ratio of our
// time to each reference's (below 1: ours is faster), with its goal.
//
// A comparison registers "<Group>/Ours" and one or more references on the
// same input: "<Group>/Reference", or "<Group>/Reference.<name>" where
// there are several. A family with arguments (a size, a map) is compared
// argument by argument, each on its own line: ours at "8/100" against the
// reference at "8/100", else at its longest leading part ("8"), else
// against a reference without arguments. A goal says what its reference is
// (a real alternative one could ship, our own code without its cache, or a
// floor no implementation gets below), so that a ratio can be read.
//
// --benchmark_repetitions=N runs the whole list N times over, each pass in
// a new random order (unless the command line or the environment says
// otherwise), so that a change in the machine's load during the run falls
// on both sides of a comparison rather than on whichever ran later; the
// ratio is that of the two sides' medians over the passes. The library's
// own repetitions are not used: where a benchmark fails in some of them
// but not all, the library ends the program while it sums them up.
//
// Times are processor times of the benchmark's thread, which a busy machine
// does not inflate by the time it spends waiting for a processor, except
// where the work runs on other threads: there the benchmark asks for wall
// time (UseRealTime, or UseManualTime when it times itself), and so does
// every run of several threads. Every line of the report names its clock,
// and a row timed by its thread while other threads did a noticeable share
// of the work (GuardedBenchmark.h) is flagged.
//
// --benchmark_out=FILE (or BENCHMARK_OUT) gets every pass: the library
// opens and empties that file at each of its runs (one a pass, or one a
// case with --bench_cases), so the program takes the flag and writes the
// file itself, one document of all passes in the --benchmark_out_format
// asked for (json by default), each run's repetition index its pass.
//
// A goal that is missed is marked; it is a report, never a failure: the
// machine may be busy. A benchmark that fails (it skips with an error, or
// throws: see GuardedBenchmark.h) is marked failed in the summary and the
// list of failures, the others still run, and the program ends with
// status 1.

#include "Veltor.Game/Support/Memory/LargePageHeap.h"

#include "NamedReference.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

// What a comparison must show. A goal applies to the families named Group
// or "<Group>.<anything>", against the reference named Reference (empty:
// any). A ratio goal bounds ours / reference; a time goal bounds our own
// time per iteration (where the need is absolute, as for work done every
// frame), either as a whole or per unit, the unit count being the family's
// first argument (UnitsWithoutArgument for a family without arguments).
// Measure names a counter that both sides report and that the comparison
// is about, in place of the time.
struct Goal {
    std::string_view Group;
    std::string_view Reference{};
    double MaxRatio = 0;          // 0: none
    double MaxSeconds = 0;        // 0: none
    double MaxSecondsPerUnit = 0; // 0: none
    double MaxSecondsFixed = 0;   // added to the per-unit bound
    int64_t UnitsWithoutArgument = 0;
    std::string_view Measure{};
    std::string_view Why{};
    // A counter of ours bounded besides (empty: none), at most MaxCounter.
    std::string_view BoundedCounter{};
    double MaxCounter = 0;
};

const std::vector<Goal>& Goals() {
    static const std::vector<Goal> goals = {
        {.Group = "DataTreeParse", .MaxRatio = 0.33, .Why = "a third of libyaml's time"},
        {.Group = "ZipRead", .Reference = "libzip", .MaxRatio = 0.67, .Why = "two thirds of libzip's time"},
        {.Group = "PngDecode", .Reference = "libpng", .MaxRatio = 0.67, .Why = "two thirds of libpng's time"},
        {.Group = "PngDecode", .Reference = "libspng", .MaxRatio = 1.0, .Why = "no slower than libspng"},
        {.Group = "CommandRecords", .MaxRatio = 0.10, .Why = "a tenth of a MessagePack round trip"},
        {.Group = "PathSearch", .MaxRatio = 0.5, .Why = "half of Boost's A* on every map"},
        {.Group = "SyncHash",
         .MaxSecondsPerUnit = 0.25e-3 / 10000,
         .UnitsWithoutArgument = 10000,
         .Why = "0.25 ms at 10 000 entities, every frame"},
        {.Group = "WorldTick.Realistic",
         .MaxRatio = 2.0,
         .MaxSecondsPerUnit = 0.25e-6,
         .Why = "250 ns a ticking entity, within twice plain structs"},
        {.Group = "AiGathererManager.FindGatherCell128",
         .MaxRatio = 1.0,
         .Why = "no slower than Boost's A* over the same costs and danger"},
        {.Group = "GroundMoveTick",
         .MaxSecondsPerUnit = 4.75e-3 / 9000,
         .MaxSecondsFixed = 0.25e-3 - 4.75e-3 / 9,
         .Why = "0.25 ms a tick for 1 000 moving units, 5 ms for 10 000, on one core"},
        {.Group = "MassMoveOrder",
         .MaxSecondsPerUnit = 84e-3 / 9000,
         .MaxSecondsFixed = 16e-3 - 84e-3 / 9,
         .Why = "the order's tick: 16 ms for 1 000 units, 100 ms for 10 000; every unit moving within 25 ticks",
         .BoundedCounter = "LastUnitMovingTick",
         .MaxCounter = 25},
        {.Group = "EightBotMatch",
         .MaxSeconds = 10e-3,
         .Why = "10 ms of wall time a game second: at least 100 times game speed, on one core"},
        {.Group = "EightBotFrame", .MaxSeconds = 40e-3, .Why = "the watched frame within the 40 ms of a logic step"},
        {.Group = "InterfaceCast", .MaxRatio = 1.0, .Why = "about a dynamic_cast or less"},
        {.Group = "MtRandom.Next", .MaxRatio = 1.05, .Why = "the draw of std::mt19937"},
        {.Group = "CellValueGrid.Get", .MaxRatio = 1.2, .Why = "within 1.2 of a plain vector"},
        {.Group = "CellValueGrid.Set", .MaxRatio = 1.2, .Why = "within 1.2 of a plain vector"},
        {.Group = "WriteLogLine8Producers", .Measure = "p99_ns"},
        {.Group = "HostFanOut", .MaxRatio = 1.5, .Why = "within 1.5 of a bare relay"},
        {.Group = "FuzzyDecision.Evaluate50v50",
         .MaxRatio = 2.0,
         .Why = "ratings and lock within 2 of the bare engine"},
        {.Group = "AiSquadManager.Cycle40x25", .MaxRatio = 0.1, .Why = "the squads spread over the cycle's ticks"},
        {.Group = "TerrainLight.ColourAt",
         .MaxRatio = 1.0,
         .Measure = "ns_per_lookup",
         .Why = "no slower per lookup than an R-tree"},
        {.Group = "CellsByDistance", .MaxRatio = 1.0, .Why = "no slower than a stable sort of (distance, index) pairs"},
        {.Group = "IconGridRebuild",
         .MaxRatio = 10.0,
         .Why = "the per-tick rebuild, listing and ordering the queue's kinds too, within ten bare layouts"},
        {.Group = "ProductionTooltip",
         .MaxRatio = 0.03,
         .Why = "an unchanged icon costs a few comparisons, not a partial relayout or a text made to compare"},
        {.Group = "StorageFrames", .MaxRatio = 1.25, .Why = "within a quarter of the one digest pass a frame needs"},
        {.Group = "StorageSafeName",
         .MaxRatio = 2.0,
         .Why = "the name rules within the cost of the normalisation test again"},
        {.Group = "ServerListRows",
         .MaxRatio = 1.25,
         .MaxSeconds = 4e-3,
         .Why = "within a quarter of the plainest list of the same rows, a LAN change under 4 ms"},
        {.Group = "MapChooserSearch",
         .MaxRatio = 1.25,
         .Why = "within a quarter of the plainest list of the same rows"},
        {.Group = "ActorPaletteSearch",
         .MaxRatio = 1.25,
         .Why = "within a quarter of the plainest list of the same rows"},
        {.Group = "MediaFileList",
         .MaxRatio = 1.25,
         .MaxSeconds = 4e-3,
         .Why = "within a quarter of the plainest list of the same rows, a keystroke under 4 ms"},
        {.Group = "DecorationHost.RenderAll.TwoThousand",
         .MaxSeconds = 4e-3,
         .Why = "the decorations of 2 000 selected units under 4 ms a frame"},
        {.Group = "HotkeyList", .MaxRatio = 1.25, .Why = "within a quarter of the plainest list of the same rows"},
        {.Group = "StorageSummaryRead",
         .MaxRatio = 2.0,
         .Why = "parsing, checking and the one canonical re-encoding within two encodings"},
        {.Group = "ContaminationTick",
         .MaxSecondsPerUnit = 1e-3 / 10000,
         .Why = "under 1 ms a tick at 10 000 contaminated cells"},
        {.Group = "ResourceSeekTick",
         .MaxSeconds = 40e-3,
         .Why = "a tick's searches of 100 gatherers within the 40 ms step"},
        {.Group = "StorageVerify", .MaxRatio = 1.1, .Why = "within a tenth of one read and digest pass of the entry"},
        {.Group = "StorageFileScan", .MaxRatio = 10.0, .Why = "a scan's list within ten sorts of its keys"},
        {.Group = "StorageStoredText",
         .MaxRatio = 2.0,
         .Why = "the stored-text rules within the cost of the normalisation test again"},
        {.Group = "StoragePathParse",
         .MaxRatio = 2.0,
         .Why = "the path rules within the cost of the normalisation test again"},
        {.Group = "ConcealmentCreate",
         .MaxRatio = 3.0,
         .Why = "1 000 concealed movers within three times the plain ones: no walk over those made before"},
        {.Group = "Yarv2IdleTargeting", .MaxRatio = 1.0, .Why = "no slower than measuring every entity"},
        {.Group = "ScenarioLineFile", .MaxSeconds = 40e-3, .Why = "a result line flushed to the disk inside one tick"},
        {.Group = "StorageListing",
         .MaxRatio = 1.5,
         .Why = "its own description per listing and the name check within half again of a plain iteration"},
        {.Group = "StorageRelativePath",
         .MaxRatio = 2.0,
         .Why = "the path rules within the cost of the normalisation test again"},
        {.Group = "StorageLocationProbe",
         .MaxRatio = 1.5,
         .Why = "every check of a location within half again of one digest and archive reading of its files"},
        {.Group = "StorageOpenFileAt",
         .MaxRatio = 12.0,
         .Why = "a descriptor and a status per segment within a dozen of the system's own walk"},
        {.Group = "StorageModuleListing",
         .MaxRatio = 2.0,
         .Why = "strict names, the safe-name test with its normal-form check and the letter-case rule within "
                "twice a plain listing and sort"},
        {.Group = "MigrateModContent",
         .MaxRatio = 2.5,
         .Why = "an average rule, its merged definitions and its writes within two and a half times the parse, walk, "
                "write and compare every rule needs"},
        {.Group = "StorageCopyWithDigest",
         .MaxRatio = 1.2,
         .Why = "the checked opens of both ends within a fifth more than the bare read, write and hash loop"},
        {.Group = "StoreCopy",
         .Reference = "Flushed",
         .MaxRatio = 1.25,
         .Why = "within a quarter of the plain read, hash, write, sync and rename loop"},
    };
    return goals;
}

bool GroupMatches(std::string_view goalGroup, std::string_view group) {
    return group == goalGroup ||
           (group.size() > goalGroup.size() && group.starts_with(goalGroup) && group[goalGroup.size()] == '.');
}

// The goal for the group against the reference (its name after
// "Reference."; empty for the plain one): one for that reference before one
// for any.
const Goal* GoalFor(std::string_view group, std::string_view reference) {
    const Goal* any = nullptr;
    for (const Goal& goal : Goals()) {
        if (!GroupMatches(goal.Group, group)) continue;
        if (!goal.Reference.empty() && goal.Reference == reference) return &goal;
        if (goal.Reference.empty() && any == nullptr) any = &goal;
    }
    return any;
}

// The clock a row is timed by: the benchmark thread's processor time, the
// wall clock (UseRealTime, or a run of several threads), or the wall-clock
// time the benchmark measured itself (UseManualTime).
enum class Clock { ThreadCpu, Wall, Manual };

const char* ClockName(Clock clock) {
    switch (clock) {
    case Clock::ThreadCpu: return "cpu";
    case Clock::Wall: return "wall";
    default: return "manual";
    }
}

// One case (one side of a comparison, or a benchmark alone): its
// measurements over the passes.
struct Side {
    Clock TimedBy = Clock::ThreadCpu;
    std::vector<double> Seconds; // per iteration, one per pass that succeeded
    std::map<std::string, std::vector<double>> Counters;
    int Failures = 0;
    std::string Failure; // the last pass's error
    // Timed by its thread while other threads did this much more (as a
    // share of its own processor time; the largest over the passes).
    double OtherThreads = 0;
    // Wall-clock seconds the case took over all passes, set-up included.
    double Took = 0;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::optional<double> MedianOf(const Side& side, std::string_view measure) {
    if (side.Failures > 0) return std::nullopt;
    if (measure.empty()) {
        if (!side.Seconds.empty()) return Median(side.Seconds);
        return std::nullopt;
    }
    auto it = side.Counters.find(std::string(measure));
    if (it != side.Counters.end() && !it->second.empty()) return Median(it->second);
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

// The unit count of a case: its first argument, else the goal's default.
std::optional<int64_t> UnitsOf(std::string_view arguments, const Goal& goal) {
    if (arguments.empty()) {
        if (goal.UnitsWithoutArgument > 0) return goal.UnitsWithoutArgument;
        return std::nullopt;
    }
    const std::string first(arguments.substr(0, arguments.find('/')));
    char* end = nullptr;
    const long long units = std::strtoll(first.c_str(), &end, 10);
    if (end == first.c_str() || *end != '\0' || units <= 0) return std::nullopt;
    return units;
}

// Arguments in the order of their numbers ("1000" before "5000" before
// "10000"), part by part; a part that is no number after those that are.
struct ArgumentOrder {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        while (!a.empty() && !b.empty()) {
            const std::string_view pa = a.substr(0, a.find('/')), pb = b.substr(0, b.find('/'));
            const bool na = !pa.empty() && pa.find_first_not_of("0123456789") == std::string_view::npos;
            const bool nb = !pb.empty() && pb.find_first_not_of("0123456789") == std::string_view::npos;
            if (na != nb) return na;
            if (na && pa.size() != pb.size()) return pa.size() < pb.size();
            if (pa != pb) return pa < pb;
            a.remove_prefix(std::min(a.size(), pa.size() + 1));
            b.remove_prefix(std::min(b.size(), pb.size() + 1));
        }
        return a.empty() && !b.empty();
    }
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    // The library calls this at the start of every pass: its description of
    // the machine is printed once.
    // The library calls this at the start of every run of its list (one a
    // pass, or one a case with --bench_cases): its description of the
    // machine is printed once.
    bool ReportContext(const Context& context) override {
        if (file_ != nullptr && !fileStarted_) {
            fileStarted_ = true;
            file_->ReportContext(context);
        }
        if (printedContext_) return true;
        printedContext_ = true;
        return ConsoleReporter::ReportContext(context);
    }

    // Every pass's runs are written to the file's reporter too, each with
    // its pass as its repetition index; null for none.
    void WriteEveryPassTo(benchmark::BenchmarkReporter* file) { file_ = file; }
    // Ends the file's document after the last pass.
    void FinishFile() {
        if (file_ != nullptr && fileStarted_) file_->Finalize();
    }

    void BeginPass(int pass, int passes) {
        passes_ = pass;
        passCount_ = passes;
        if (passes > 1) std::printf("pass %d of %d\n", pass, passes);
        lastReport_ = std::chrono::steady_clock::now();
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        if (file_ != nullptr) {
            std::vector<Run> numbered(runs);
            for (Run& run : numbered) {
                run.repetition_index = passes_ - 1;
                run.repetitions = passCount_;
            }
            file_->ReportRuns(numbered);
        }
        // The time since the last report went to this case: its set-up, the
        // library's search for an iteration count, and the runs.
        const auto now = std::chrono::steady_clock::now();
        const double took = std::chrono::duration<double>(now - lastReport_).count();
        lastReport_ = now;
        bool first = true;
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const Clock clock = run.run_name.time_type == "manual_time"              ? Clock::Manual
                                : !run.run_name.time_type.empty() || run.threads > 1 ? Clock::Wall
                                                                                     : Clock::ThreadCpu;
            Side& whole = all_[run.benchmark_name()];
            Record(whole, run, clock);
            if (first) whole.Took += took;
            first = false;
            // The name as registered: what Iterations(), UseManualTime() and
            // the like append would hide the side.
            std::string name = run.run_name.function_name;
            std::size_t slash = name.rfind('/');
            if (slash == std::string::npos) continue;
            std::string group = name.substr(0, slash), side = name.substr(slash + 1);
            if (side != "Ours" && side.rfind("Reference", 0) != 0) continue;
            std::string arguments = run.run_name.args;
            if (!run.run_name.threads.empty()) arguments += (arguments.empty() ? "" : "/") + run.run_name.threads;
            Record(cases_[group][arguments][side], run, clock);
        }
    }

    // Each pass ends with this; the summary waits for the last (Summarise).
    void Finalize() override { ConsoleReporter::Finalize(); }

    // After the last pass: every case with its clock and the spread of its
    // passes, the comparisons, and the failures.
    void Summarise() const {
        std::printf("\nevery case over %d pass(es) (clock: cpu = the benchmark thread's processor time, wall = the "
                    "wall clock, manual = wall-clock time the benchmark measured itself):\n",
                    passes_);
        std::printf("  %-64s %-6s %12s %12s %12s %9s  %s\n", "case", "clock", "median", "min", "max", "took", "state");
        std::vector<std::string> othersWorked;
        for (const auto& [name, side] : all_) {
            std::string state = "ok";
            if (side.Failures > 0)
                state = "FAILED in " + std::to_string(side.Failures) + " of " +
                        std::to_string(side.Failures + static_cast<int>(side.Seconds.size()));
            else if (side.OtherThreads > 0) {
                char text[96];
                std::snprintf(text, sizeof text, "other threads worked %.0f%% of its time", side.OtherThreads * 100);
                state = text;
                othersWorked.push_back(name);
            }
            char took[32];
            std::snprintf(took, sizeof took, "%.2f s", side.Took);
            if (side.Seconds.empty()) {
                std::printf("  %-64s %-6s %12s %12s %12s %9s  %s\n", name.c_str(), ClockName(side.TimedBy), "-", "-",
                            "-", took, state.c_str());
                continue;
            }
            const auto [least, most] = std::minmax_element(side.Seconds.begin(), side.Seconds.end());
            std::printf("  %-64s %-6s %12s %12s %12s %9s  %s\n", name.c_str(), ClockName(side.TimedBy),
                        TimeText(Median(side.Seconds)).c_str(), TimeText(*least).c_str(), TimeText(*most).c_str(), took,
                        state.c_str());
        }

        std::printf("\nratio ours / reference (medians of the passes; below 1: ours is faster; the clocks of ours "
                    "and the reference):\n");
        int misses = 0;
        std::vector<std::string> unnamed;
        for (const auto& [group, byArguments] : cases_)
            for (const auto& [arguments, bySide] : byArguments) misses += ReportCase(group, arguments, bySide, unnamed);
        if (misses > 0) std::printf("%d goal(s) missed\n", misses);
        if (!unnamed.empty()) {
            std::printf("%zu comparison(s) whose reference is not named:\n", unnamed.size());
            for (const std::string& label : unnamed) std::printf("  %s\n", label.c_str());
        }
        if (!othersWorked.empty()) {
            std::printf("%zu case(s) timed by their thread's processor time while other threads did much of the "
                        "work (they should time the wall clock):\n",
                        othersWorked.size());
            for (const std::string& name : othersWorked) std::printf("  %s\n", name.c_str());
        }
        const std::size_t failed = static_cast<std::size_t>(
            std::count_if(all_.begin(), all_.end(), [](const auto& entry) { return entry.second.Failures > 0; }));
        if (failed > 0) {
            std::printf("%zu benchmark(s) failed:\n", failed);
            for (const auto& [name, side] : all_)
                if (side.Failures > 0) std::printf("  %s: %s\n", name.c_str(), side.Failure.c_str());
        }
    }

    bool AnyFailed() const noexcept {
        return std::any_of(all_.begin(), all_.end(), [](const auto& entry) { return entry.second.Failures > 0; });
    }

private:
    using SidesByName = std::map<std::string, Side>;

    static void Record(Side& side, const Run& run, Clock clock) {
        side.TimedBy = clock;
        if (run.error_occurred) {
            ++side.Failures;
            side.Failure = run.error_message;
            return;
        }
        if (run.iterations <= 0) return;
        const double seconds = clock == Clock::ThreadCpu ? run.cpu_accumulated_time : run.real_accumulated_time;
        side.Seconds.push_back(seconds / static_cast<double>(run.iterations));
        for (const auto& [counter, value] : run.counters) side.Counters[counter].push_back(value.value);
        if (clock == Clock::ThreadCpu)
            if (auto others = run.counters.find("other_threads_cpu"); others != run.counters.end())
                side.OtherThreads = std::max(side.OtherThreads, others->second.value);
    }

    // The reference side to set against ours at these arguments: the same
    // arguments, else the longest leading part of them that a reference has.
    const Side* ReferenceFor(const std::string& group, std::string arguments, const std::string& sideName) const {
        const auto& byArguments = cases_.at(group);
        for (;;) {
            auto found = byArguments.find(arguments);
            if (found != byArguments.end()) {
                auto side = found->second.find(sideName);
                if (side != found->second.end()) return &side->second;
            }
            if (arguments.empty()) return nullptr;
            const std::size_t slash = arguments.rfind('/');
            arguments = slash == std::string::npos ? std::string() : arguments.substr(0, slash);
        }
    }

    // The names of every reference side of the group, at any arguments.
    std::vector<std::string> ReferenceNames(const std::string& group) const {
        std::vector<std::string> names;
        for (const auto& [arguments, bySide] : cases_.at(group))
            for (const auto& [name, side] : bySide)
                if (name != "Ours" && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        std::sort(names.begin(), names.end());
        return names;
    }

    // Prints the lines of one case; answers the number of goals missed.
    int ReportCase(const std::string& group, const std::string& arguments, const SidesByName& bySide,
                   std::vector<std::string>& unnamed) const {
        auto oursEntry = bySide.find("Ours");
        if (oursEntry == bySide.end()) return 0;
        const Side& ours = oursEntry->second;
        const std::string caseName = arguments.empty() ? group : group + "/" + arguments;
        std::vector<std::string> references = ReferenceNames(group);
        // A goal on our time alone is reported also where nothing compares.
        if (references.empty()) {
            const Goal* goal = GoalFor(group, {});
            if (goal == nullptr || (goal->MaxSeconds <= 0 && goal->MaxSecondsPerUnit <= 0)) return 0;
            references.emplace_back();
        }
        int misses = 0;
        for (const std::string& sideName : references) {
            const bool named = sideName.size() > 10 && sideName[9] == '.';
            const std::string referenceName = named ? sideName.substr(10) : std::string();
            const Goal* goalEntry = GoalFor(group, referenceName);
            const Goal goal = goalEntry != nullptr ? *goalEntry : Goal{};
            std::string label = caseName;
            if (!referenceName.empty())
                label += " vs " + referenceName;
            else if (!sideName.empty() && sideName != "Reference")
                label += " vs " + sideName;
            if (!goal.Measure.empty()) label += " (" + std::string(goal.Measure) + ")";

            const Side* reference = sideName.empty() ? nullptr : ReferenceFor(group, arguments, sideName);
            if (ours.Failures > 0 || (reference != nullptr && reference->Failures > 0)) {
                std::printf("  %-56s FAILED (%s)\n", label.c_str(), ours.Failures > 0 ? "ours" : "the reference");
                continue;
            }
            const std::optional<double> a = MedianOf(ours, goal.Measure);
            // Set, not chosen: from a conditional, g++ 12 takes the empty
            // optional's value for read uninitialised in the ratio below.
            std::optional<double> b;
            if (reference != nullptr) b = MedianOf(*reference, goal.Measure);
            const std::optional<double> seconds = MedianOf(ours, {});
            const std::optional<double> referenceSeconds =
                reference != nullptr ? MedianOf(*reference, {}) : std::nullopt;
            std::optional<double> ratio;
            if (a && b && *b > 0) ratio = *a / *b;
            const bool timeGoal = goal.MaxSeconds > 0 || goal.MaxSecondsPerUnit > 0;
            // Nothing to compare with at these arguments, and nothing to bound.
            if (!ratio && !timeGoal) continue;

            std::string goalText = "no goal";
            bool missed = false;
            char text[96];
            // A goal may bound both the ratio and our own time; each is
            // reported, and either missed marks the row.
            const bool ratioGoal = goal.MaxRatio > 0 && ratio;
            if (ratioGoal) {
                std::snprintf(text, sizeof text, "goal <= %.2f", goal.MaxRatio);
                goalText = text;
                missed = *ratio > goal.MaxRatio;
            }
            if (timeGoal) {
                std::optional<double> bound;
                if (goal.MaxSeconds > 0) bound = goal.MaxSeconds;
                if (goal.MaxSecondsPerUnit > 0)
                    if (const std::optional<int64_t> units = UnitsOf(arguments, goal))
                        bound = goal.MaxSecondsFixed + goal.MaxSecondsPerUnit * static_cast<double>(*units);
                const std::string timeText =
                    bound ? "ours <= " + TimeText(*bound) : std::string("no unit count for its goal");
                if (ratioGoal)
                    goalText += ", " + timeText;
                else
                    goalText = bound ? "goal " + timeText : timeText;
                if (bound && (!seconds || *seconds > *bound)) missed = true;
            }
            if (!goal.BoundedCounter.empty()) {
                const std::optional<double> value = MedianOf(ours, goal.BoundedCounter);
                char valueText[32] = "?";
                if (value) std::snprintf(valueText, sizeof valueText, "%g", *value);
                std::snprintf(text, sizeof text, ", %s %s <= %g", std::string(goal.BoundedCounter).c_str(), valueText,
                              goal.MaxCounter);
                goalText += text;
                if (!value || *value > goal.MaxCounter) missed = true;
            }
            if (!goal.Why.empty()) goalText += " (" + std::string(goal.Why) + ")";
            const std::string times = (seconds ? TimeText(*seconds) : std::string("?")) + " / " +
                                      (referenceSeconds ? TimeText(*referenceSeconds) : std::string("-"));
            std::string clocks = ClockName(ours.TimedBy);
            if (reference != nullptr) clocks += std::string("/") + ClockName(reference->TimedBy);
            char ratioText[32] = "-";
            if (ratio) std::snprintf(ratioText, sizeof ratioText, "%.3f", *ratio);
            std::printf("  %-56s %8s  %-22s %-11s %s%s\n", label.c_str(), ratioText, times.c_str(), clocks.c_str(),
                        goalText.c_str(), missed ? "  MISSED" : "");
            if (reference != nullptr) {
                if (const VeltorBench::NamedReference* named = VeltorBench::NamedReference::For(group, referenceName))
                    std::printf("      against %s: %s\n",
                                std::string(VeltorBench::NamedReference::KindText(named->Is)).c_str(),
                                std::string(named->What).c_str());
                else {
                    std::printf("      against a reference not named (bench/NamedReference.cpp)\n");
                    unnamed.push_back(label);
                }
            }
            misses += missed ? 1 : 0;
        }
        return misses;
    }

    bool printedContext_ = false;
    int passes_ = 0;
    int passCount_ = 1;
    benchmark::BenchmarkReporter* file_ = nullptr;
    bool fileStarted_ = false;
    std::chrono::steady_clock::time_point lastReport_ = std::chrono::steady_clock::now();
    // group -> arguments -> side name -> side
    std::map<std::string, std::map<std::string, SidesByName, ArgumentOrder>> cases_;
    // full run name -> the case
    std::map<std::string, Side> all_;
};

// The value of the last argument that starts with the flag (which holds its
// '='), taken out of the arguments with every other such argument.
std::optional<std::string> TakeFlag(std::vector<char*>& args, std::string_view flag) {
    std::optional<std::string> value;
    for (auto it = args.begin(); it != args.end();) {
        if (std::string_view(*it).starts_with(flag)) {
            value = std::string(std::string_view(*it).substr(flag.size()));
            it = args.erase(it);
        } else {
            ++it;
        }
    }
    return value;
}

// The number of passes --benchmark_repetitions (or the environment's
// BENCHMARK_REPETITIONS) asks for, taken out of the arguments; 0 for a
// count that is no positive number.
int TakePasses(std::vector<char*>& args) {
    std::optional<std::string> text;
    if (const char* fromEnvironment = std::getenv("BENCHMARK_REPETITIONS")) text = fromEnvironment;
    if (std::optional<std::string> given = TakeFlag(args, "--benchmark_repetitions=")) text = std::move(given);
    if (!text) return 1;
    char* end = nullptr;
    const long passes = std::strtol(text->c_str(), &end, 10);
    if (end == text->c_str() || *end != '\0' || passes <= 0 || passes > 1000) return 0;
    return static_cast<int>(passes);
}

// The reporter of a --benchmark_out_format; null for a format there is none of.
std::unique_ptr<benchmark::BenchmarkReporter> FileReporterFor(std::string_view format) {
    if (format == "json") return std::make_unique<benchmark::JSONReporter>();
    if (format == "console") return std::make_unique<benchmark::ConsoleReporter>(benchmark::ConsoleReporter::OO_None);
    if (format == "csv") {
        // Deprecated, but the library still writes it, and so does the program.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        return std::make_unique<benchmark::CSVReporter>();
#pragma GCC diagnostic pop
    }
    return nullptr;
}

// The value of the flag, or of the environment variable the library reads
// for it where the command line has none.
std::optional<std::string> TakeFlagOrEnvironment(std::vector<char*>& args, std::string_view flag,
                                                 const char* variable) {
    std::optional<std::string> value;
    if (const char* fromEnvironment = std::getenv(variable)) value = fromEnvironment;
    if (std::optional<std::string> given = TakeFlag(args, flag)) value = std::move(given);
    return value;
}

// A filter that matches the case of that name and no other.
std::string ExactFilter(std::string_view name) {
    std::string filter = "^";
    for (const char c : name) {
        if (std::strchr("\\^$.|?*+()[]{}", c) != nullptr) filter += '\\';
        filter += c;
    }
    return filter + "$";
}

} // namespace

int main(int argc, char** argv) {
    // As the game's own program does: the worlds measured here read their
    // state from all over the heap (see LargePageHeap.h).
    Veltor::LargePageHeap::Reserve();
    constexpr std::string_view interleavingFlag = "--benchmark_enable_random_interleaving";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    // The library's own repetitions stay at one (see the top of this file),
    // also where the environment asks for more.
    static char oneRepetition[] = "--benchmark_repetitions=1";
    std::vector<char*> args(argv, argv + argc);
    const int passes = TakePasses(args);
    if (passes == 0) {
        std::fprintf(stderr, "--benchmark_repetitions needs a count from 1 to 1000.\n");
        return 1;
    }
    // --bench_cases=FILE: the cases named in the file, one full name a line
    // (as --benchmark_list_tests prints them), in the file's order, each
    // pass; the smoke test runs the list in reverse with it.
    std::vector<std::string> cases;
    if (std::optional<std::string> file = TakeFlag(args, "--bench_cases=")) {
        std::ifstream list(*file);
        if (!list) {
            std::fprintf(stderr, "Could not read the case list '%s'.\n", file->c_str());
            return 1;
        }
        for (std::string line; std::getline(list, line);)
            if (!line.empty()) cases.push_back(line);
        if (cases.empty()) {
            std::fprintf(stderr, "The case list '%s' names no case.\n", file->c_str());
            return 1;
        }
    }
    const std::optional<std::string> outName = TakeFlagOrEnvironment(args, "--benchmark_out=", "BENCHMARK_OUT");
    const std::string outFormat =
        TakeFlagOrEnvironment(args, "--benchmark_out_format=", "BENCHMARK_OUT_FORMAT").value_or("json");
    std::unique_ptr<benchmark::BenchmarkReporter> fileReporter = FileReporterFor(outFormat);
    if (fileReporter == nullptr) {
        std::fprintf(stderr, "--benchmark_out_format is one of json, console and csv, not '%s'.\n", outFormat.c_str());
        return 1;
    }
    // The library reads BENCHMARK_OUT before main; an empty flag keeps it
    // from opening the file again at each pass.
    static char noOut[] = "--benchmark_out=";
    const bool chosen = std::getenv("BENCHMARK_ENABLE_RANDOM_INTERLEAVING") != nullptr ||
                        std::any_of(args.begin(), args.end(), [&](const char* arg) {
                            return std::string_view(arg).starts_with(interleavingFlag);
                        });
    const std::size_t afterProgram = args.empty() ? 0 : 1;
    args.insert(args.begin() + static_cast<std::ptrdiff_t>(afterProgram), oneRepetition);
    if (!chosen) args.insert(args.begin() + static_cast<std::ptrdiff_t>(afterProgram), interleaving);
    args.insert(args.begin() + static_cast<std::ptrdiff_t>(afterProgram), noOut);
    // Listing runs nothing: no summary follows.
    const bool listing = std::any_of(args.begin(), args.end(), [](const char* arg) {
        const std::string_view text(arg);
        return text == "--benchmark_list_tests" || text == "--benchmark_list_tests=true" ||
               text == "--benchmark_list_tests=1";
    });
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    // Colours only for a terminal: a log or a pipe gets plain text.
    RatioReporter reporter(isatty(fileno(stdout)) != 0 ? benchmark::ConsoleReporter::OO_Defaults
                                                       : benchmark::ConsoleReporter::OO_Tabular);
    std::ofstream outFile;
    if (outName && !outName->empty() && !listing) {
        outFile.open(*outName, std::ios::out | std::ios::trunc);
        if (!outFile) {
            std::fprintf(stderr, "Could not open the output file '%s'.\n", outName->c_str());
            return 1;
        }
        fileReporter->SetOutputStream(&outFile);
        fileReporter->SetErrorStream(&outFile);
        reporter.WriteEveryPassTo(fileReporter.get());
    }
    for (int pass = 1; pass <= passes; ++pass) {
        reporter.BeginPass(pass, passes);
        if (cases.empty()) {
            if (benchmark::RunSpecifiedBenchmarks(&reporter) == 0) break;
            continue;
        }
        for (const std::string& name : cases)
            if (benchmark::RunSpecifiedBenchmarks(&reporter, ExactFilter(name)) == 0) {
                std::fprintf(stderr, "No case is named '%s'.\n", name.c_str());
                return 1;
            }
    }
    if (!listing) reporter.Summarise();
    reporter.FinishFile();
    benchmark::Shutdown();
    if (outFile.is_open()) {
        outFile.close();
        if (!outFile) {
            std::fprintf(stderr, "Could not write the output file '%s'.\n", outName->c_str());
            return 1;
        }
    }
    return reporter.AnyFailed() ? 1 : 0;
}
