#pragma once

// The debug overlay's logic: the graph shows while the debug section's
// PerfGraph is on, the text while PerfText is on (both read at every
// draw). The text holds the frame rate over the last second, the
// process's processor share and sizes, the command manager's frame with
// the averaged tick time, the render frame count with the averaged frame
// time, and the renderer's draw calls and triangles. Samples are taken only
// when the text is drawn. A reset of the performance series starts the
// frame-rate samples over.
//
// Numbers are formatted the same way on every machine (no locale).

#include "Veltor.Game/Application/Performance/StatisticsCollector.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Event.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class PerformanceOverlayPanel final : public WidgetLogic {
public:
    static constexpr std::string_view GraphId = "GRAPH_BG";
    static constexpr std::string_view TextId = "PERF_TEXT";
    static constexpr int32_t SampleCapacity = 32;
    static constexpr int32_t CollectorCapacity = 500;
    // The performance series the two averaged times read.
    static constexpr std::string_view FirstTimeSeries = "tick_time";
    static constexpr std::string_view SecondTimeSeries = "render";
    // Shown for an unknown figure, and the collector's text for one.
    static constexpr std::string_view Fallback = "-";
    static constexpr std::string_view Marker = ResourceSampler::MissingText;

    struct Sample {
        uint32_t Frame = 0;
        std::chrono::nanoseconds Elapsed{0};
    };

    // What the overlay reads; an empty one reads the engine.
    struct Sources {
        // The stopwatch: the time since the overlay was made.
        std::function<std::chrono::nanoseconds()> Elapsed;
        // The render frame counter.
        std::function<uint32_t()> FrameCounter;
        // The current command manager's local frame; 0 without one.
        std::function<uint32_t()> ManagerFrame;
        // The renderer's two counters; (0, 0) without a renderer.
        std::function<std::pair<int32_t, int32_t>()> RendererCounters;
        // The collector's summary; the overlay's own collector otherwise.
        std::function<StatisticsCollector::Summary()> Statistics;
    };

    // NullReferenceError when the graph or the text label is missing.
    explicit PerformanceOverlayPanel(WidgetNode& widget, Sources sources = {});
    ~PerformanceOverlayPanel() override;

    static std::unique_ptr<PerformanceOverlayPanel> Create(WidgetNode& widget);

    using WidgetLogic::Dispose;

    // Clears the samples and takes one.
    void ResetSamples();
    std::string BuildText();
    static std::string FormatText(std::optional<double> number, std::string_view text1, std::string_view text2,
                                  uint32_t managerFrame, uint32_t frameCounter, int32_t rendererCounter1,
                                  int32_t rendererCounter2, double framesPerSecond, double averagedTime1,
                                  double averagedTime2);

    const std::vector<Sample>& Samples() const noexcept { return samples_; }
    double LastFramesPerSecond() const noexcept { return lastFramesPerSecond_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    void AddSample();

    Sources sources_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::vector<Sample> samples_;
    StatisticsCollector collector_;
    EventHandlerId resetHandler_ = 0;
    double lastFramesPerSecond_ = 0;
    bool disposed_ = false;
};

} // namespace Veltor::Common
