#pragma once

// Measures the running game for a fixed time and then ends the application:
// after a warm-up it records, frame by frame, the frame rate, the newest
// values of the named performance measures, memory and world figures; when
// the measuring time is over it writes a report and sets the exit status to
// 0. Warm-up, duration and manual start come from environment variables, so
// a harness can start the game in benchmark mode without touching settings.
//
// Report: <support directory>/Benchmarks/<label>/<measure>.tsv per measure
// and summary.json. Everything runs on the game thread.

#include "Veltor.Game/Application/Performance/BenchmarkSampleRecord.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Support/Diagnostics/ResourceSampler.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {

class MillisecondClock;
class SimulationWorld;

struct BenchmarkMeasureValue {
    int32_t Frame = 0;
    double Value = 0;
};

struct BenchmarkRunStatus {
    bool ManualStart = false;
    bool Measuring = false;
};

class BenchmarkRun {
public:
    static constexpr const char* WarmupVariable = "VELTOR_BENCHMARK_WARMUP";
    static constexpr const char* DurationVariable = "VELTOR_BENCHMARK_DURATION";
    static constexpr const char* ManualStartVariable = "VELTOR_BENCHMARK_MANUAL_START";
    // Collected with the manual-start variable into the report's context.
    static constexpr std::array<const char*, 6> OtherSettingVariables = {
        WarmupVariable, DurationVariable, "VELTOR_BENCHMARK_MAP", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "VELTOR_TRACE"};
    static constexpr std::string_view UnsetText = "(unset)";
    static constexpr std::string_view ReportFolderName = "Benchmarks";
    static constexpr std::string_view DefaultFileName = "unnamed";
    static constexpr std::string_view MeasureFileSuffix = ".tsv";
    static constexpr std::string_view MeasureFileHeader = "frame\tvalue";
    static constexpr char MeasureSeparator = '\t';
    static constexpr std::string_view SummaryFileName = "summary.json";
    // The measures copied into every sample record, in record order.
    static constexpr std::array<std::string_view, 7> SampledMeasures = {
        "render", "tick_time", "batches", "render_world", "render_widgets", "render_flip", "entity_count"};
    static constexpr int32_t SamplerIntervalMs = 500;

    // Without a clock the run uses the steady clock; a given one must
    // outlive the run.
    explicit BenchmarkRun(std::string label, const MillisecondClock* clock = nullptr);

    // The per-frame step: engineFrame is the engine's frame counter, world
    // the current world (or none).
    void Sample(int32_t frame, int32_t engineFrame, const SimulationWorld* world);
    void StartMeasuring();
    void AutoStart();
    void Restart();
    double FramesPerSecond(int64_t now, int32_t engineFrame);
    static double LatestMeasure(std::string_view name);
    // The variable as whole seconds in 1..3600, or the default when it is
    // unset or not a number.
    static int32_t ReadSeconds(const char* variable, int32_t defaultValue);
    // Once per run; later calls do nothing.
    void WriteReport();
    static OrderedMap<std::string, std::string> CollectSettings();
    // NUL and '/' become '_'; an empty text, "." and ".." give the default
    // name, so a label can never leave the report folder.
    static std::string SafeFileName(std::string_view text);

    const std::string& Label() const noexcept { return label_; }
    const BenchmarkRunStatus& Status() const noexcept { return status_; }
    int64_t WarmupEnd() const noexcept { return warmupEnd_; }
    int64_t MeasuringEnd() const noexcept { return measuringEnd_; }
    bool ReportWritten() const noexcept { return reportWritten_; }
    const std::vector<BenchmarkSampleRecord>& Samples() const noexcept { return samples_; }
    const OrderedMap<std::string, std::vector<BenchmarkMeasureValue>>& MeasureLists() const noexcept {
        return measureLists_;
    }
    // The folder the report goes to.
    std::string ReportFolder() const;

private:
    int64_t Now() const;

    std::string label_;
    OrderedMap<std::string, std::vector<BenchmarkMeasureValue>> measureLists_;
    std::vector<BenchmarkSampleRecord> samples_;
    std::deque<std::pair<int32_t, int64_t>> frameWindow_;
    ResourceSampler sampler_;
    const MillisecondClock* clock_;
    int64_t clockStart_ = 0;
    BenchmarkRunStatus status_;
    int64_t warmupEnd_ = 0;
    int64_t measuringEnd_ = 0;
    bool warmedUp_ = false;
    bool reportWritten_ = false;
};

} // namespace Veltor
