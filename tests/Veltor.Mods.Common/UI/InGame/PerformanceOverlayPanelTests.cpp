// The performance overlay with a fake stopwatch and frame counter, fixed
// renderer counters and a stub collector, so the figures are exact.

#include "Veltor.Mods.Common/UI/InGame/PerformanceOverlayPanel.h"

#include "Veltor.Game/Application/Performance/PerfSeriesRegistry.h"
#include "Veltor.Game/Application/Performance/SampleHistory.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Settings/DebugSettings.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "Veltor.Mods.Common/UI/Layout/LayoutTestWidgets.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace PerformanceOverlayPanelTests {

using namespace std::chrono_literals;
using LayoutTesting::Child;
using P = PerformanceOverlayPanel;

// Holds the two displays, the settings and the fake sources. Settings and the series registry are
// shared by the whole process, so the fixture has to put them into a known state before each test.
class PerformanceOverlayTest : public testing::Test {
protected:
    void SetUp() override {
        ResetSettingsForTesting();
        // The settings file lies in the test's own temporary directory, so no other settings file
        // takes part.
        InitializeSettings(LaunchArguments(std::vector<std::string>{"SettingsFile=" + (temp / "s.yaml").string()}));
        // Both displays must exist before Make, because the overlay looks them up in its
        // constructor.
        graph = Child(*widget, P::GraphId);
        text = Child<TextLabelControl>(*widget, P::TextId);
        // Every tick of the first series takes 2 ms, of the second 4 ms.
        for (auto [name, value] : {std::pair{P::FirstTimeSeries, 2.0}, std::pair{P::SecondTimeSeries, 4.0}}) {
            SampleHistory& series = PerfSeriesRegistry::Shared().Get(name);
            // The registry outlives a test, and a new series starts with a 0 sample. Forty ticks
            // are more than the 25 the average takes, so older values cannot reach it.
            for (int i = 0; i < 40; ++i) {
                series.Val = value;
                series.Tick();
            }
        }
    }
    void TearDown() override { ResetSettingsForTesting(); }

    // The overlay takes its first sample while it is constructed, at the current values of now and
    // frame. The sources capture the fixture and read its fields at each call, so a test moves
    // time by setting them.
    std::unique_ptr<P> Make() {
        P::Sources sources;
        sources.Elapsed = [this] { return now; };
        sources.FrameCounter = [this] { return frame; };
        sources.ManagerFrame = [] { return 77u; };
        sources.RendererCounters = [] { return std::pair{12, 3456}; };
        sources.Statistics = [this] { return summary; };
        return std::make_unique<P>(*widget, sources);
    }
    // Moves the fake clock and frame counter on and draws the text.
    std::string DrawAt(std::chrono::nanoseconds at, uint32_t frames, P& overlay) {
        now = at;
        frame = frames;
        // Building the text also records a sample, so each call changes the list that later rates
        // are computed from.
        return overlay.BuildText();
    }

    Veltor::Testing::TempDirectory temp;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<ContainerWidget> graph;
    std::shared_ptr<TextLabelControl> text;
    std::chrono::nanoseconds now{0};
    uint32_t frame = 0;
    StatisticsCollector::Summary summary{12.5, "100 MB", "2.5 MB"};
};

TEST_F(PerformanceOverlayTest, TheTextHoldsEveryFigureInItsOrder) {
    auto overlay = Make();
    // The rate runs from the sample taken at construction: 30 frames in 0.5 s are 60 per second.
    // The frame number on the Tick line comes from the manager's source, the one on the Render
    // line from the frame counter.
    EXPECT_EQ(DrawAt(500ms, 30, *overlay), "FPS: 60.0\nCPU: 12.50%\nMemory: 100 MB / 2.5 MB\n"
                                           "Tick 77 @ 2.00 ms\nRender 30 @ 4.00 ms\nBatches: 12 / 3456");
    now = 1s;
    frame = 60;
    EXPECT_NE(text->TextSource()->find("Render 60 @ 4.00 ms"), std::string::npos) << "the label's text is BuildText";
}

TEST_F(PerformanceOverlayTest, AfterAResetTheFirstTextComputesFromTwoSamples) {
    auto overlay = Make();
    now = 10s;
    frame = 600;
    // The reset leaves a single sample, so the next text adds the second one that a rate needs: 15
    // more frames in 0.25 s give 60.
    PerfSeriesRegistry::Shared().Reset().Raise();
    ASSERT_EQ(overlay->Samples().size(), 1u);
    DrawAt(10s + 250ms, 615, *overlay);
    EXPECT_EQ(overlay->Samples().size(), 2u);
    EXPECT_DOUBLE_EQ(overlay->LastFramesPerSecond(), 60.0);
}

TEST_F(PerformanceOverlayTest, SlowFramesKeepTwoSamplesAndTheListShrinksAgainWhenFramesAreFast) {
    auto overlay = Make();
    DrawAt(2s, 1, *overlay);
    DrawAt(4s, 2, *overlay);
    EXPECT_EQ(overlay->Samples().size(), 3u) << "fewer than two samples in the last second: none removed";
    // Two frames in the four seconds from the first sample to the last.
    EXPECT_DOUBLE_EQ(overlay->LastFramesPerSecond(), 0.5) << "from the oldest kept sample to the newest";
    DrawAt(4s + 200ms, 3, *overlay);
    DrawAt(4s + 400ms, 4, *overlay);
    ASSERT_EQ(overlay->Samples().size(), 3u);
    EXPECT_EQ(overlay->Samples().front().Elapsed, 4s);
    // Once the last second holds enough samples, the old ones go. What stays are the samples at 4
    // s, 4.2 s and 4.4 s: 2 frames in 0.4 s give 5.
    EXPECT_DOUBLE_EQ(overlay->LastFramesPerSecond(), 5.0);
}

TEST_F(PerformanceOverlayTest, TwoSamplesAtOneInstantGiveNoRateRatherThanInfinity) {
    auto overlay = Make();
    // Construction and this text both happen at time 0, so 5 frames would be divided by no time at
    // all.
    const std::string shown = DrawAt(0ns, 5, *overlay);
    EXPECT_EQ(overlay->LastFramesPerSecond(), 0.0);
    EXPECT_EQ(shown.substr(0, 9), "FPS: 0.0\n");
}

TEST_F(PerformanceOverlayTest, UnknownFiguresShowTheFallback) {
    struct Case {
        std::optional<double> number;
        std::string text1, text2;
        std::string cpu, memory;
    };
    const std::string missing(ResourceSampler::MissingText);
    // A missing figure and a zero are different: no number shows "-", while 0.0 shows "0.00%".
    // Either memory text can be missing without affecting the other, and 99.999 rounds up to
    // 100.00.
    for (const Case& c : {Case{std::nullopt, "1 MB", "2 MB", "CPU: -", "Memory: 1 MB / 2 MB"},
                          Case{0.0, missing, "2 MB", "CPU: 0.00%", "Memory: - / 2 MB"},
                          Case{99.999, "1 MB", missing, "CPU: 100.00%", "Memory: 1 MB / -"}}) {
        const std::string shown = P::FormatText(c.number, c.text1, c.text2, 0, 0, 0, 0, 0, 0, 0);
        EXPECT_NE(shown.find(c.cpu + "\n"), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.memory + "\n"), std::string::npos) << shown;
    }
    // The arguments do not follow the order of the text: the frame rate comes eighth but is
    // printed first, followed by the two times. Extreme values check that frame numbers print as
    // unsigned, that a counter may be negative and that large numbers get no grouping or exponent.
    EXPECT_EQ(P::FormatText(1234.5678, "a", "b", 4294967295u, 1u, -1, 2147483647, 1e6, 0.005, 12345.678),
              "FPS: 1000000.0\nCPU: 1234.57%\nMemory: a / b\nTick 4294967295 @ 0.01 ms\n"
              "Render 1 @ 12345.68 ms\nBatches: -1 / 2147483647")
        << "the same digits on every machine";
}

TEST_F(PerformanceOverlayTest, TheTwoFlagsShowTheirDisplaysOnTheirOwn) {
    auto overlay = Make();
    // A reference to the live settings: the overlay is already made when the flags change, so both
    // displays must read them each time they are asked.
    DebugSettings& debug = CurrentSettings().Debug;
    struct Case {
        bool text, graph;
    };
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        debug.PerfText = c.text;
        debug.PerfGraph = c.graph;
        EXPECT_EQ(text->IsVisible(), c.text);
        EXPECT_EQ(graph->IsVisible(), c.graph);
    }
}

TEST_F(PerformanceOverlayTest, TheAveragesTakeTheNewest25SamplesByDefault) {
    EXPECT_EQ(DebugSettings().PerfSampleCount, 25);
    SampleHistory& series = PerfSeriesRegistry::Shared().Get(P::FirstTimeSeries);
    // These five come after the forty of SetUp and are therefore the newest.
    for (int i = 0; i < 5; ++i) {
        series.Val = 1.0;
        series.Tick();
    }
    auto overlay = Make();
    // 5 x 1 ms and 20 x 2 ms.
    EXPECT_NE(DrawAt(1s, 60, *overlay).find("Tick 77 @ 1.80 ms"), std::string::npos);
    // The count is read again for each text. With 5 only the 1 ms samples are left, so the average
    // falls from 45 / 25 = 1.80 to 1.00.
    CurrentSettings().Debug.PerfSampleCount = 5;
    EXPECT_NE(DrawAt(2s, 120, *overlay).find("Tick 77 @ 1.00 ms"), std::string::npos);
}

TEST_F(PerformanceOverlayTest, DisposalDropsTheResetHandlerOnce) {
    auto overlay = Make();
    DrawAt(1s, 60, *overlay);
    overlay->Dispose();
    // A second disposal must be harmless.
    overlay->Dispose();
    PerfSeriesRegistry::Shared().Reset().Raise();
    // One sample from construction and one from the text. A reset that was still heard would have
    // left only one.
    EXPECT_EQ(overlay->Samples().size(), 2u) << "a disposed overlay no longer hears the reset";
}

TEST_F(PerformanceOverlayTest, AMissingDisplayIsTheLookupsError) {
    auto bare = std::make_shared<ContainerWidget>();
    // Only the graph is added, so the lookup of the text display is the one that fails, already in
    // the constructor.
    Child(*bare, P::GraphId);
    EXPECT_THROW({ P overlay(*bare); }, NullReferenceError);
}

TEST(StatisticsCollector, SummarisesTheNewestSnapshotAndKeepsItsCapacity) {
    int64_t clock = 0;
    ResourceSampler::Options options;
    options.Clock = [&clock] { return clock; };
    // Returning false reports that the processor time is not available, which has to reach the
    // summary as an empty value and not as 0.
    options.ProcessorTime = [](int64_t& time) {
        time = 0;
        return false;
    };
    // The first figure becomes the resident size, 3 * 1048576 bytes shown as "3 MB". The second
    // gives no value, so the virtual size shows the fallback text.
    options.Figures[0] = [] { return std::optional<int64_t>(3 * 1048576); };
    options.Figures[1] = [] { return std::optional<int64_t>(); };
    StatisticsCollector collector(2, options);
    EXPECT_EQ(collector.Capacity(), 2);
    StatisticsCollector::Summary summary;
    // Three queries against a capacity of 2: the history must drop one snapshot and stay at two.
    for (int i = 0; i < 3; ++i) {
        clock += 2000;
        summary = collector.Query();
    }
    EXPECT_EQ(summary.ProcessorUse, std::nullopt);
    EXPECT_EQ(summary.ResidentSize, "3 MB");
    EXPECT_EQ(summary.VirtualSize, ResourceSampler::MissingText);
    EXPECT_EQ(collector.History().size(), 2u);
    // A capacity of 0 is refused in the constructor, so a collector has room for at least one
    // snapshot.
    EXPECT_THROW(StatisticsCollector(0), ArgumentOutOfRangeError);
}

} // namespace PerformanceOverlayPanelTests
} // namespace Veltor::Common
