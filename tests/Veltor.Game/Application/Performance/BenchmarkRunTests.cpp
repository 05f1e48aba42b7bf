/*
 * Tests the benchmark run together with the screen fit and the sample statistics it is used with.
 * A run reads its timing from environment variables, waits out a warm-up, collects samples, then
 * writes a report and asks the engine to quit. Time comes from a manual clock, so every boundary
 * is hit to the millisecond. Benchmark mode, the exit status and the shared series registry are
 * process-wide, which is why tests that build a run reset the first two.
 */
#include "Veltor.Game/Application/Performance/BenchmarkRun.h"
#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Game/Application/Performance/PerfSeriesRegistry.h"
#include "Veltor.Game/Application/Performance/SampleStatistics.h"
#include "Veltor.Game/Application/Display/ScreenFit.h"
#include "Veltor.Game/Support/Diagnostics/BenchmarkMode.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempSupportDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>

namespace Veltor {
namespace BenchmarkRunTests {

namespace fs = std::filesystem;

// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
    // A null value removes the variable, so a test can rely on it being unset whatever the
    // surrounding environment holds.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // The variable is removed rather than set back to an earlier value.
    ~ScopedVariable() { ::unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; string constants do.
    const char* name_;
};

TEST(ScreenFit, FitsIntoTheReferenceSize) {
    const ScreenFit small = ScreenFit::Create(800, 600);
    // The scale is the real size over the fitted size: 800 / 1024 = 0.78125, and 600 / 0.78125 =
    // 768. The value is exact in binary, so comparing for equality works.
    EXPECT_EQ(small.Scale(), 0.78125f);
    EXPECT_EQ(small.ScaledLongSide(), 1024);
    EXPECT_EQ(small.ScaledShortSide(), 768);
    // Width and height are sorted into long and short side, and a screen above the reference size
    // keeps a scale of 1.
    const ScreenFit large = ScreenFit::Create(1536, 2048);
    EXPECT_EQ(large.LongSide(), 2048);
    EXPECT_EQ(large.ShortSide(), 1536);
    EXPECT_EQ(large.Scale(), 1.0f);
    // Sizes of zero or less are raised to 1.
    const ScreenFit empty = ScreenFit::Create(0, -5);
    EXPECT_EQ(empty.LongSide(), 1);
    EXPECT_EQ(empty.ShortSide(), 1);
}

TEST(SampleStatistics, PercentileInterpolatesAndClamps) {
    const std::vector<double> values{5, 3, 1, 4, 2};
    // The input is sorted first. Position 0.95 * 4 = 3.8 lies between the values 4 and 5, which
    // gives 4 + 0.8 = 4.8.
    EXPECT_DOUBLE_EQ(SampleStatistics::Percentile(values, 0.95), 4.8);
    EXPECT_DOUBLE_EQ(SampleStatistics::Percentile(values, 1.5), 5);
    EXPECT_DOUBLE_EQ(SampleStatistics::Percentile(values, -1), 1);
    EXPECT_DOUBLE_EQ(SampleStatistics::Percentile({1, 2, 3, 4}, 0.5), 2.5);
    EXPECT_DOUBLE_EQ(SampleStatistics::Percentile({}, 0.5), 0);
}

TEST(SampleStatistics, RatesAndDeltasNeverGoNegative) {
    std::vector<BenchmarkSampleRecord> samples(2);
    samples[0].Time = 1000;
    samples[0].AllocatedBytes = 1 << 20;
    samples[0].Counters = {5, 5, 5};
    samples[0].Texts = {"b", "a"};
    samples[1].Time = 3000;
    samples[1].AllocatedBytes = 5 << 20;
    samples[1].Counters = {7, 1, 5};
    samples[1].ProcessorUse = 40;
    samples[1].Texts = {"a", "c"};
    SampleStatistics stats = SampleStatistics::FromSamples(samples);
    // 5 MiB - 1 MiB over 3000 - 1000 ms is 4 MiB in 2 s.
    EXPECT_DOUBLE_EQ(stats.AllocationMiBPerSecond, 2.0);
    // The counters change by 2, -4 and 0; the drop is reported as 0.
    EXPECT_EQ(stats.CounterDeltas, (std::array<int32_t, 3>{2, 0, 0}));
    // The first sample never set its processor use and does not count; a median of 0 and 40 would
    // have been 20.
    EXPECT_DOUBLE_EQ(stats.ProcessorUseP50, 40);
    EXPECT_EQ(stats.Texts, (std::vector<std::string>{"a", "b", "c"}));

    samples[1].Time = 500; // the clock went backwards
    stats = SampleStatistics::FromSamples(samples);
    EXPECT_DOUBLE_EQ(stats.AllocationMiBPerSecond, 0);
    EXPECT_EQ(SampleStatistics::FromSamples({}).FramesPerSecondP50, 0);
}

TEST(BenchmarkRun, ReadSecondsClampsAndFallsBack) {
    const struct {
        const char* text;
        // Numbers are held between 1 and 3600; a text that is no number, or an unset variable,
        // gives the fallback of 30.
        int32_t expected;
    } cases[] = {{"0", 1}, {"-1", 1}, {"1", 1}, {"2", 2}, {"5000", 3600}, {"abc", 30}, {nullptr, 30}};
    for (const auto& c : cases) {
        ScopedVariable duration(BenchmarkRun::DurationVariable, c.text);
        EXPECT_EQ(BenchmarkRun::ReadSeconds(BenchmarkRun::DurationVariable, 30), c.expected)
            << (c.text ? c.text : "(unset)");
    }
}

TEST(BenchmarkRun, SafeFileNameNeverLeavesTheFolder) {
    EXPECT_EQ(BenchmarkRun::SafeFileName("a/b"), "a_b");
    // The explicit length carries the NUL into the view, where a plain literal would end at "a".
    EXPECT_EQ(BenchmarkRun::SafeFileName(std::string_view("a\0b", 3)), "a_b");
    for (std::string_view bad : {"", ".", ".."})
        EXPECT_EQ(BenchmarkRun::SafeFileName(bad), BenchmarkRun::DefaultFileName) << bad;
    // Replacing the slash is enough here: dots matter only when they are the whole name.
    EXPECT_EQ(BenchmarkRun::SafeFileName("../x"), ".._x");
}

TEST(BenchmarkRun, FrameRateWindowSpansAboutOneSecond) {
    ManualMillisecondClock clock;
    BenchmarkRun run("window", &clock);
    EXPECT_EQ(run.FramesPerSecond(0, 0), 0); // a single pair
    // 30 frames in 500 ms make 60 per second; the next call counts 90 - 30 = 60 frames over 1000
    // ms.
    EXPECT_DOUBLE_EQ(run.FramesPerSecond(500, 30), 60);
    EXPECT_DOUBLE_EQ(run.FramesPerSecond(1500, 90), 60); // the pair at 0 is dropped
    // Constructing the run switched benchmark mode on, and this run never reaches the end that
    // would switch it off.
    BenchmarkMode::Set(false);
}

class BenchmarkRunFixture : public ::testing::Test {
protected:
    void TearDown() override {
        EngineExitStatus::Set(EngineExitStatus::Running);
        BenchmarkMode::Set(false);
    }
    Testing::TempSupportDirectory support_;
    ManualMillisecondClock clock_;
    // Both variables are members so that they are set before a test body constructs its run, which
    // already knows its end times then: 2000 ms, and 2000 + 3000 = 5000 ms.
    ScopedVariable warmup_{BenchmarkRun::WarmupVariable, "2"};
    ScopedVariable duration_{BenchmarkRun::DurationVariable, "3"};
};

TEST_F(BenchmarkRunFixture, SamplesFromWarmupEndAndQuitsAtMeasuringEnd) {
    ScopedVariable manual(BenchmarkRun::ManualStartVariable, nullptr);
    EngineExitStatus::Set(EngineExitStatus::Running);
    BenchmarkRun run("My run", &clock_);
    EXPECT_TRUE(BenchmarkMode::IsSet());
    EXPECT_EQ(run.WarmupEnd(), 2000);
    EXPECT_EQ(run.MeasuringEnd(), 5000);
    run.AutoStart();
    ASSERT_TRUE(run.Status().Measuring);
    PerfSeriesRegistry::Shared().Get("render").Val = 4;
    PerfSeriesRegistry::Shared().Get("render").Tick();

    // The last millisecond of the warm-up still yields no sample, while 2000 itself does.
    clock_.Set(1999);
    run.Sample(1, 1, nullptr);
    EXPECT_TRUE(run.Samples().empty());
    clock_.Set(2000);
    PerfSeriesRegistry::Shared().Get("render").Val = 7;
    PerfSeriesRegistry::Shared().Get("render").Tick();
    run.Sample(2, 2, nullptr);
    ASSERT_EQ(run.Samples().size(), 1u);
    clock_.Set(4999);
    run.Sample(3, 3, nullptr);
    EXPECT_EQ(run.Samples().size(), 2u);
    EXPECT_TRUE(EngineExitStatus::IsRunning());

    // The end is exclusive: this call adds no sample but finishes the run, writes the report and
    // sets exit status 0.
    clock_.Set(5000);
    run.Sample(4, 4, nullptr);
    EXPECT_EQ(run.Samples().size(), 2u);
    EXPECT_EQ(EngineExitStatus::Current(), 0);
    EXPECT_TRUE(run.ReportWritten());
    EXPECT_FALSE(BenchmarkMode::IsSet());

    const fs::path folder = run.ReportFolder();
    EXPECT_EQ(folder.filename(), "My run");
    const nlohmann::json summary = nlohmann::json::parse(Testing::ReadFileText(folder / "summary.json"));
    EXPECT_EQ(summary["FormatVersion"], 1);
    EXPECT_EQ(summary["Label"], "My run");
    EXPECT_EQ(summary["Samples"].size(), 2u);
    EXPECT_EQ(summary["Context"][BenchmarkRun::DurationVariable], "3") << summary["Context"].dump();
    const std::vector<std::string> lines = Testing::ReadFileLines(folder / "render.tsv");
    // The header and one row for each of the two samples.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], BenchmarkRun::MeasureFileHeader);
    // The first row belongs to the call Sample(2, 2, ...), as the one made during the warm-up was
    // dropped.
    EXPECT_EQ(lines[1].substr(0, 2), "2\t");
}

TEST_F(BenchmarkRunFixture, ManualStartWaitsForStartMeasuring) {
    ScopedVariable manual(BenchmarkRun::ManualStartVariable, "1");
    BenchmarkRun run("manual", &clock_);
    run.AutoStart();
    EXPECT_FALSE(run.Status().Measuring);
    // This is far past the configured 5000 ms, yet nothing is sampled because measuring has not
    // begun.
    clock_.Set(10000);
    run.Sample(1, 1, nullptr);
    EXPECT_TRUE(run.Samples().empty());
    run.StartMeasuring(); // the warm-up counts from here
    // 10000 + 2000 ms: the first moment after a warm-up that began at the manual start.
    clock_.Set(12000);
    run.Sample(2, 2, nullptr);
    EXPECT_EQ(run.Samples().size(), 1u);
    run.AutoStart(); // restarts a measuring run
    EXPECT_TRUE(run.Samples().empty());
}

} // namespace BenchmarkRunTests
} // namespace Veltor
