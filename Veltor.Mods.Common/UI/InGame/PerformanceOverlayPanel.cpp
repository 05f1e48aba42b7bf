/*
 * Feeds the debug overlay's text and gates its two widgets by the debug settings. Drawing the text
 * drives the work: the label's callback runs BuildText, which records a sample, trims the history,
 * derives the frame rate, gathers the other figures and hands them to FormatText. Each figure
 * comes from an injected source if one is set and otherwise from the engine, except the averaged
 * times, which are read from the shared series registry. The constructor subscribes to that
 * registry's reset event and Dispose unsubscribes.
 */
#include "Veltor.Mods.Common/UI/InGame/PerformanceOverlayPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/Performance/PerfSeriesRegistry.h"
#include "Veltor.Game/Application/Performance/SampleHistory.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Settings/DebugSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <fmt/format.h>

#include <iterator>

namespace Veltor::Common {

// The header spells the series names out itself; these checks stop the build if they drift from
// the names the engine uses.
static_assert(PerformanceOverlayPanel::FirstTimeSeries == ApplicationCore::TickSeries);
static_assert(PerformanceOverlayPanel::SecondTimeSeries == ApplicationCore::FrameSeries);

namespace PerformanceOverlayPanelDetail {

constexpr std::string_view Owner = "The performance overlay";

// Without loaded settings the flag counts as off, so both the graph and the text stay hidden.
bool DebugFlag(bool DebugSettings::*flag) { return HasSettings() && CurrentSettings().Debug.*flag; }

// Without loaded settings this falls back to the default member value of a fresh DebugSettings.
int32_t SampleCount() {
    return HasSettings() ? CurrentSettings().Debug.PerfSampleCount : DebugSettings().PerfSampleCount;
}

// Compares characters, not addresses. The result is a view of the argument or of a constant, so it
// must not outlive the text passed in.
std::string_view ShownText(std::string_view text) {
    return text == PerformanceOverlayPanel::Marker ? PerformanceOverlayPanel::Fallback : text;
}

} // namespace PerformanceOverlayPanelDetail

PerformanceOverlayPanel::PerformanceOverlayPanel(WidgetNode& widget, Sources sources)
    : sources_(std::move(sources)), collector_(CollectorCapacity) {
    using namespace PerformanceOverlayPanelDetail;
    samples_.reserve(SampleCapacity);
    // The flag is looked up inside the callback, so switching the setting takes effect without
    // rebuilding the panel.
    RequiredWidget<WidgetNode>(widget, GraphId, Owner).IsVisible = [] { return DebugFlag(&DebugSettings::PerfGraph); };
    auto& text = RequiredWidget<TextLabelControl>(widget, TextId, Owner);
    text.IsVisible = [] { return DebugFlag(&DebugSettings::PerfText); };
    // The clock restarts right before the first sample, so time spent finding the widgets does not
    // count towards the frame rate.
    started_ = std::chrono::steady_clock::now();
    AddSample();
    text.TextSource = [this]() -> std::optional<std::string> { return BuildText(); };
    // Subscribing comes last because the widget lookups above can throw. The destructor does not
    // run for a half-built object, so an earlier subscription would stay behind with a dangling
    // pointer to this panel.
    resetHandler_ = PerfSeriesRegistry::Shared().Reset().Add([this] { ResetSamples(); });
}

PerformanceOverlayPanel::~PerformanceOverlayPanel() { Dispose(true); }

std::unique_ptr<PerformanceOverlayPanel> PerformanceOverlayPanel::Create(WidgetNode& widget) {
    return std::make_unique<PerformanceOverlayPanel>(widget);
}

void PerformanceOverlayPanel::Dispose(bool disposing) {
    // The destructor also comes through here, so the flag keeps an explicit Dispose followed by
    // destruction from removing the handler twice.
    if (!disposing || disposed_) return;
    disposed_ = true;
    PerfSeriesRegistry::Shared().Reset().Remove(resetHandler_);
}

void PerformanceOverlayPanel::AddSample() {
    Sample sample;
    // Frame and time are read together, since the rate divides the difference of one by the
    // difference of the other.
    sample.Frame =
        sources_.FrameCounter ? sources_.FrameCounter() : static_cast<uint32_t>(ApplicationCore::RenderFrameCount());
    sample.Elapsed =
        sources_.Elapsed
            ? sources_.Elapsed()
            : std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started_);
    samples_.push_back(sample);
}

// The fresh sample becomes the new starting point, so the next text measures from the reset and
// not from frames before it.
void PerformanceOverlayPanel::ResetSamples() {
    samples_.clear();
    AddSample();
}

std::string PerformanceOverlayPanel::BuildText() {
    using namespace PerformanceOverlayPanelDetail;
    // Every call records a sample, so building the text changes state. It also guarantees that the
    // reads of front and back below never meet an empty list.
    AddSample();
    // Keep the last second, but never fewer than two samples: a slow frame
    // still gives a rate.
    const std::chrono::nanoseconds cutoff = samples_.back().Elapsed - std::chrono::seconds(1);
    // Samples are in the order taken, so the first one inside the window marks where the old ones
    // end.
    auto first = samples_.begin();
    while (first != samples_.end() && first->Elapsed < cutoff) ++first;
    // With samples at 0.2, 0.9 and 1.5 s the cutoff is 0.5 s, and the first is dropped. With
    // samples at 0, 0.5 and 3 s only the newest is inside the window, so nothing is dropped and
    // the rate covers all 3 seconds.
    if (std::distance(first, samples_.end()) >= 2) samples_.erase(samples_.begin(), first);

    const Sample& oldest = samples_.front();
    const Sample& newest = samples_.back();
    // The frame difference below is unsigned, so it survives a wrap of the counter: from
    // 4294967290 to 4 is 10 frames. Thirty frames in half a second give 60.
    const double seconds = std::chrono::duration<double>(newest.Elapsed - oldest.Elapsed).count();
    // No time between the two samples gives no rate rather than infinity.
    lastFramesPerSecond_ = seconds > 0 ? static_cast<double>(newest.Frame - oldest.Frame) / seconds : 0.0;

    // Starts as (0, 0), which is what the text shows when there is neither a source nor a
    // renderer.
    std::pair<int32_t, int32_t> counters;
    if (sources_.RendererCounters)
        counters = sources_.RendererCounters();
    else if (QuadBatchRenderer* renderer = QuadBatchRenderer::Current())
        counters = renderer->Counters();

    const StatisticsCollector::Summary summary = sources_.Statistics ? sources_.Statistics() : collector_.Query();

    // Read on each build, so a changed sample count applies to both averages at the next draw.
    const int32_t count = SampleCount();
    PerfSeriesRegistry& series = PerfSeriesRegistry::Shared();
    const double time1 = series.Get(FirstTimeSeries).Average(count);
    const double time2 = series.Get(SecondTimeSeries).Average(count);

    uint32_t managerFrame = 0;
    if (sources_.ManagerFrame)
        managerFrame = sources_.ManagerFrame();
    else if (FrameCommandManager* manager = ApplicationCore::CurrentManager())
        managerFrame = static_cast<uint32_t>(manager->LocalFrame());

    return FormatText(summary.ProcessorUse, summary.ResidentSize, summary.VirtualSize, managerFrame, newest.Frame,
                      counters.first, counters.second, lastFramesPerSecond_, time1, time2);
}

// Depends on its arguments alone, so the layout of the text can be checked without an engine or a
// panel.
std::string PerformanceOverlayPanel::FormatText(std::optional<double> number, std::string_view text1,
                                                std::string_view text2, uint32_t managerFrame, uint32_t frameCounter,
                                                int32_t rendererCounter1, int32_t rendererCounter2,
                                                double framesPerSecond, double averagedTime1, double averagedTime2) {
    using PerformanceOverlayPanelDetail::ShownText;
    // fmt's default formatting ignores the locale.
    fmt::memory_buffer out;
    out.reserve(65 + 10 * 8);
    auto it = std::back_inserter(out);
    fmt::format_to(it, "FPS: {:.1f}\nCPU: ", framesPerSecond);
    // A known share of 12.5 prints as 12.50%; an unknown one prints the bare fallback without a
    // percent sign.
    if (number)
        fmt::format_to(it, "{:.2f}%", *number);
    else
        fmt::format_to(it, "{}", Fallback);
    fmt::format_to(it, "\nMemory: {} / {}", ShownText(text1), ShownText(text2));
    fmt::format_to(it, "\nTick {} @ {:.2f} ms", managerFrame, averagedTime1);
    fmt::format_to(it, "\nRender {} @ {:.2f} ms", frameCounter, averagedTime2);
    fmt::format_to(it, "\nBatches: {} / {}", rendererCounter1, rendererCounter2);
    return fmt::to_string(out);
}

const TypeInfo& PerformanceOverlayPanel::StaticType() {
    // Objects made through this registration go by way of Create, which passes no sources, so they
    // read the engine.
    static const TypeInfo& info = TypeInfo::Describe<PerformanceOverlayPanel>("PerformanceOverlayPanel")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget}, &PerformanceOverlayPanel::Create);
    return info;
}

} // namespace Veltor::Common
