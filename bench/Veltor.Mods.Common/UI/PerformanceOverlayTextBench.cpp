// The performance overlay's text, as it is made every frame while the
// overlay shows: a sample, the trim to the last second, the rate, the two
// averaged series and the formatting of ten values. Against formatting the
// same ten values with one fmt::format.

#include "Veltor.Game/Application/Performance/StatisticsCollector.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Mods.Common/UI/InGame/PerformanceOverlayPanel.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <string>

namespace PerformanceOverlayTextBench {

using namespace Veltor;
using namespace Veltor::Common;

void BM_OverlayTextOurs(benchmark::State& state) {
    auto widget = std::make_shared<ContainerWidget>();
    auto graph = std::make_shared<ContainerWidget>();
    graph->Id = std::string(PerformanceOverlayPanel::GraphId);
    widget->AddChild(graph);
    auto label = std::make_shared<TextLabelControl>();
    label->Id = std::string(PerformanceOverlayPanel::TextId);
    widget->AddChild(label);
    // A frame every 16 ms.
    std::chrono::nanoseconds now{0};
    uint32_t frame = 0;
    PerformanceOverlayPanel::Sources sources;
    sources.Elapsed = [&now] { return now; };
    sources.FrameCounter = [&frame] { return frame; };
    sources.ManagerFrame = [&frame] { return frame / 2; };
    sources.RendererCounters = [] { return std::pair{42, 123456}; };
    const StatisticsCollector::Summary summary{12.5, "512.25 MB", "2048 MB"};
    sources.Statistics = [&summary] { return summary; };
    PerformanceOverlayPanel overlay(*widget, sources);
    for (auto _ : state) {
        now += std::chrono::milliseconds(16);
        ++frame;
        std::string text = overlay.BuildText();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_OverlayTextOurs)->Name("PerformanceOverlayText/Ours");

void BM_OverlayTextReference(benchmark::State& state) {
    uint32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        std::string text = fmt::format("FPS: {:.1f}\nCPU: {:.2f}%\nMemory: {} / {}\nTick {} @ {:.2f} ms\nRender {} @ "
                                       "{:.2f} ms\nBatches: {} / {}",
                                       62.5, 12.5, "512.25 MB", "2048 MB", frame / 2, 2.25, frame, 4.5, 42, 123456);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_OverlayTextReference)->Name("PerformanceOverlayText/Reference");

} // namespace PerformanceOverlayTextBench
