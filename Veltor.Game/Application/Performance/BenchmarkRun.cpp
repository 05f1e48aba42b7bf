/*
 * Drives a timed measurement from the frame loop. The constructor reads the environment and
 * switches benchmark mode and performance statistics on; from then on Sample, called once a frame,
 * decides by the elapsed time whether to wait, record or finish. Times are milliseconds since
 * clockStart_, which Restart moves, so the warm-up and measuring ends stay valid after a restart.
 * Samples and per-measure lists gather in memory, and WriteReport turns them into files at the
 * end.
 */
#include "Veltor.Game/Application/Performance/BenchmarkRun.h"

#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Game/Application/Performance/PerfSeriesRegistry.h"
#include "Veltor.Game/Application/Performance/SampleStatistics.h"
#include "Veltor.Game/Application/Diagnostics/WatchdogReport.h"
#include "Veltor.Game/Simulation/Entities/EntityTable.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Diagnostics/BenchmarkMode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Diagnostics/PerfStats.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace Veltor {

namespace {

namespace fs = std::filesystem;

ResourceSampler::Options SamplerOptions() {
    ResourceSampler::Options options;
    options.IntervalMs = BenchmarkRun::SamplerIntervalMs;
    return options;
}

} // namespace

BenchmarkRun::BenchmarkRun(std::string label, const MillisecondClock* clock)
    : label_(std::move(label)), sampler_(SamplerOptions()),
      clock_(clock != nullptr ? clock : &MillisecondClock::Steady()) {
    // Only a starting capacity; longer runs grow the vector.
    samples_.reserve(800);
    clockStart_ = clock_->NowMilliseconds();
    const int64_t warm = ReadSeconds(WarmupVariable, 5);
    const int64_t duration = ReadSeconds(DurationVariable, 30);
    // With the defaults of 5 and 30 seconds the warm-up ends at 5000 and measuring at 35000, so
    // samples carry times from 5000 up to 34999.
    warmupEnd_ = warm > 0 ? warm * 1000 : 0;
    measuringEnd_ = warmupEnd_ + std::max<int64_t>(duration * 1000, 1);
    const char* manual = std::getenv(ManualStartVariable);
    // Any text that is not empty asks for a manual start, even "0".
    status_.ManualStart = manual != nullptr && *manual != '\0';
    // Both switches stay on through warm-up and measuring, until WriteReport turns them off.
    BenchmarkMode::Set(true);
    PerfStats::Shared().SetEnabled(true);
}

int64_t BenchmarkRun::Now() const { return clock_->NowMilliseconds() - clockStart_; }

int32_t BenchmarkRun::ReadSeconds(const char* variable, int32_t defaultValue) {
    const char* text = std::getenv(variable);
    int32_t value = 0;
    if (text == nullptr || !InvariantText::TryParseInt32(text, value)) return defaultValue;
    // Out-of-range numbers are clamped, not replaced by the default: "7200" gives 3600, while "0"
    // and "-5" give 1.
    value = std::min(value, 3600);
    return value < 2 ? 1 : value;
}

void BenchmarkRun::StartMeasuring() {
    status_.Measuring = true;
    Restart();
}

// A manual run stays idle here until StartMeasuring is called; a run that is already measuring
// starts over.
void BenchmarkRun::AutoStart() {
    if (!status_.ManualStart) status_.Measuring = true;
    if (status_.Measuring) Restart();
}

// Drops all gathered data and sets the elapsed time back to zero, so the warm-up runs again in
// full. reportWritten_ is kept, since a run writes one report at most.
void BenchmarkRun::Restart() {
    measureLists_ = {};
    samples_.clear();
    frameWindow_.clear();
    PerfStats::Shared().Clear();
    clockStart_ = clock_->NowMilliseconds();
    warmedUp_ = false;
}

// Average rate over a sliding window of about one second. Old entries leave only while three or
// more remain, so frames slower than a second still have a pair to compare: frames 1500 ms apart
// give about 0.67.
double BenchmarkRun::FramesPerSecond(int64_t now, int32_t engineFrame) {
    frameWindow_.emplace_back(engineFrame, now);
    while (frameWindow_.size() >= 3 && now - frameWindow_.front().second >= 1001) frameWindow_.pop_front();
    // A lone entry, or entries within the same millisecond, give 0 instead of a division by zero.
    // Frame 100 at 5000 and frame 160 at 6000 give 60.
    if (frameWindow_.size() > 1 && now > frameWindow_.front().second)
        return static_cast<double>(engineFrame - frameWindow_.front().first) * 1000.0 /
               static_cast<double>(now - frameWindow_.front().second);
    return 0;
}

// A measure that is not registered reads as 0, just like one whose newest value is 0.
double BenchmarkRun::LatestMeasure(std::string_view name) {
    const auto* history = PerfSeriesRegistry::Shared().Items().Find(std::string(name));
    return history != nullptr ? (*history)->Newest() : 0;
}

void BenchmarkRun::Sample(int32_t frame, int32_t engineFrame, const SimulationWorld* world) {
    if (!status_.Measuring) return;
    const int64_t now = Now();
    if (now < warmupEnd_) return;
    // Done once after each restart, on the first frame past the warm-up, to clear what the warm-up
    // gathered.
    if (!warmedUp_) {
        warmedUp_ = true;
        PerfSeriesRegistry::Shared().ResetAll();
        PerfStats::Shared().Clear();
    }
    // The frame that reaches the end adds no sample. Later frames come here too, and WriteReport
    // then returns at once.
    if (now >= measuringEnd_) {
        WriteReport();
        EngineExitStatus::Set(0);
        return;
    }
    for (const auto& [name, history] : PerfSeriesRegistry::Shared().Items()) {
        std::vector<BenchmarkMeasureValue>* list = measureLists_.Find(name);
        // A measure gets its list when it is first seen, so lists can differ in length; the frame
        // number stored with each value keeps them comparable.
        if (list == nullptr) list = &measureLists_.Set(name, {});
        list->push_back({frame, history->Newest()});
    }

    const ResourceSample reading = sampler_.Sample();
    BenchmarkSampleRecord record;
    record.Time = now;
    record.FramesPerSecond = FramesPerSecond(now, engineFrame);
    for (std::size_t i = 0; i < record.Measures.size(); ++i) record.Measures[i] = LatestMeasure(SampledMeasures[i]);
    record.AllocatedBytes = WatchdogReport::HeapBytes();
    for (std::size_t i = 0; i < 3; ++i) record.Counters[i] = static_cast<int32_t>(reading.Counters[i]);
    record.ProcessorUse = reading.ProcessorUse;
    // A missing memory figure is stored as 0, whereas a missing processor use stays empty and
    // becomes null in the summary.
    record.ResidentBytes = reading.Figures[0].value_or(0);
    record.VirtualBytes = reading.Figures[1].value_or(0);
    record.ThirdFigure = reading.Figures[2];
    record.Extra = reading.Extra;
    if (world != nullptr) {
        record.EntityCount = static_cast<int32_t>(world->EntitiesById().size());
        record.EffectCount = static_cast<int32_t>(world->Effects().size());
    }
    // The seventh name, "entity_count", has a field of its own beside the count taken from the
    // world above.
    record.SeventhMeasure = LatestMeasure(SampledMeasures[6]);
    samples_.push_back(std::move(record));
}

std::string BenchmarkRun::SafeFileName(std::string_view text) {
    // The dot names are refused only as whole texts; with '/' replaced, "../x" becomes ".._x", a
    // single harmless path component.
    if (text.empty() || text == "." || text == "..") return std::string(DefaultFileName);
    std::string name(text);
    std::replace(name.begin(), name.end(), '\0', '_');
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

OrderedMap<std::string, std::string> BenchmarkRun::CollectSettings() {
    OrderedMap<std::string, std::string> settings;
    auto add = [&](const char* name) {
        const char* value = std::getenv(name);
        // A variable set to an empty text stays empty in the report, distinct from an unset one.
        settings.Set(name, value != nullptr ? std::string(value) : std::string(UnsetText));
    };
    add(ManualStartVariable);
    for (const char* name : OtherSettingVariables) add(name);
    return settings;
}

std::string BenchmarkRun::ReportFolder() const {
    return (fs::path(PlatformPaths::DefaultSupportDirectory()) / ReportFolderName / SafeFileName(label_)).string();
}

void BenchmarkRun::WriteReport() {
    if (reportWritten_) return;
    // Set before any file is written, so an attempt that raises is not repeated on the next frame.
    reportWritten_ = true;
    PerfStats::Shared().SetEnabled(false);
    BenchmarkMode::Set(false);

    const fs::path folder = ReportFolder();
    // Creates missing parent folders as well and accepts an existing folder, so runs with the same
    // label share one.
    fs::create_directories(folder);
    for (const auto& [name, values] : measureLists_) {
        std::string text(MeasureFileHeader);
        text += '\n';
        for (const BenchmarkMeasureValue& v : values)
            text += fmt::format("{}{}{}\n", v.Frame, MeasureSeparator, InvariantText::ToText(v.Value));
        WriteFileAtomically(folder / (SafeFileName(name) + std::string(MeasureFileSuffix)), text);
    }

    const SampleStatistics stats = SampleStatistics::FromSamples(samples_);
    nlohmann::ordered_json summary;
    summary["FormatVersion"] = 1;
    summary["Time"] = fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", fmt::gmtime(std::time(nullptr)));
    summary["Label"] = label_;
    nlohmann::ordered_json context;
    for (const auto& [name, value] : CollectSettings()) context[name] = value;
    // The limits in effect, next to the raw variable texts above: a duration of "7200" shows there
    // unchanged, but counts as 3600 seconds here.
    context["WarmupMs"] = warmupEnd_;
    context["MeasuringEndMs"] = measuringEnd_;
    summary["Context"] = context;
    summary["Statistics"] = {
        {"FramesPerSecondP5", stats.FramesPerSecondP5}, {"FramesPerSecondP50", stats.FramesPerSecondP50},
        {"FirstMeasureP50", stats.FirstMeasureP50},     {"FirstMeasureP95", stats.FirstMeasureP95},
        {"OtherMeasuresP95", stats.OtherMeasuresP95},   {"AllocationMiBPerSecond", stats.AllocationMiBPerSecond},
        {"CounterDeltas", stats.CounterDeltas},         {"ProcessorUseP50", stats.ProcessorUseP50},
        {"ProcessorUseP95", stats.ProcessorUseP95},     {"PeakResidentBytes", stats.PeakResidentBytes},
        {"PeakVirtualBytes", stats.PeakVirtualBytes}};
    nlohmann::ordered_json samples = nlohmann::ordered_json::array();
    for (const BenchmarkSampleRecord& s : samples_) {
        nlohmann::ordered_json item;
        item["Time"] = s.Time;
        item["FramesPerSecond"] = s.FramesPerSecond;
        for (std::size_t i = 0; i < s.Measures.size(); ++i) item[std::string(SampledMeasures[i])] = s.Measures[i];
        item["AllocatedBytes"] = s.AllocatedBytes;
        item["Counters"] = s.Counters;
        item["ProcessorUse"] = s.ProcessorUse ? nlohmann::ordered_json(*s.ProcessorUse) : nullptr;
        item["ResidentBytes"] = s.ResidentBytes;
        item["VirtualBytes"] = s.VirtualBytes;
        item["Entities"] = s.EntityCount;
        item["Effects"] = s.EffectCount;
        item[std::string(SampledMeasures[6])] = s.SeventhMeasure;
        samples.push_back(std::move(item));
    }
    summary["Samples"] = std::move(samples);
    // Written last, after all the measure files, so in a new folder its presence shows that they
    // were completed.
    WriteFileAtomically(folder / SummaryFileName, summary.dump(2) + "\n");
}

} // namespace Veltor
