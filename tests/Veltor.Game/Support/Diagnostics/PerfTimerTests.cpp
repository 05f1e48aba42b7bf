/*
 * Checks two ways of reporting slow work: a start and report pair of static calls, and nested
 * PerfTimer objects that log a tree. Both read a fake clock, and the log is captured so that exact
 * lines can be compared. The clock source and context are static state of PerfTimer, so the
 * fixture installs them before each test and removes them afterwards.
 */
#include "Veltor.Game/Support/Diagnostics/PerfTimer.h"

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace PerfTimerTests {

// Global because the clock source is installed as a plain function, which cannot capture a fixture
// member.
std::atomic<int64_t> fakeNow{0};
int64_t FakeTimestamp() { return fakeNow.load(); }

constexpr int64_t TicksPerMs = 1'000'000;

// The fields are public so that a test can change the settings between two calls.
class FakeContext final : public PerfTimerContext {
public:
    bool ReportLongOperations() const override { return reporting; }
    float LongOperationThresholdMs() const override { return thresholdMs; }
    std::optional<int32_t> CurrentLocalFrame() const override { return frame; }

    bool reporting = false;
    float thresholdMs = 0;
    std::optional<int32_t> frame;
};

class Building final : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Building>("Building");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class PerfTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fakeNow = 1000; // 0 stands for "reporting was off"
        PerfTimer::SetTimestampSourceForTesting(&FakeTimestamp);
        PerfTimer::SetContext(&context_);
    }
    // PerfTimer would otherwise keep a pointer to `context_` after the fixture is destroyed.
    void TearDown() override {
        PerfTimer::SetContext(nullptr);
        PerfTimer::SetTimestampSourceForTesting(nullptr);
    }

    FakeContext context_;
    Testing::CapturedLog log_;
};

TEST_F(PerfTimerTest, ReportingOffCostsNothingAndLogsNothing) {
    EXPECT_EQ(PerfTimer::StartIfEnabled(), 0);
    fakeNow += 1000 * TicksPerMs;
    // A start of 0 means nothing was timed, so even a full second passes without a line.
    EXPECT_EQ(PerfTimer::ReportIfLong(0, "Tick", "unit"), 0);
    EXPECT_TRUE(log_.Take().empty());
}

TEST_F(PerfTimerTest, ReportsOnlyWorkLongerThanTheThreshold) {
    context_.reporting = true;
    context_.thresholdMs = 2.0f;
    context_.frame = 42;
    int64_t start = PerfTimer::StartIfEnabled();
    EXPECT_EQ(start, 1000);
    // StartIfEnabled has converted the 2.0 ms setting into ticks.
    EXPECT_EQ(PerfTimer::ThresholdTicks(), 2 * TicksPerMs);
    fakeNow += 2 * TicksPerMs; // exactly the threshold: not reported
    EXPECT_EQ(PerfTimer::ReportIfLong(start, "Tick", "unit"), fakeNow.load());
    EXPECT_TRUE(log_.Take().empty());

    // Brings the time since `start` to 2.5 ms, now above the threshold. A nonzero start is what
    // counts here, not the current switch. The emptied frame is logged as "-".
    fakeNow += 500 * 1000;
    context_.reporting = false; // switched off meanwhile: still reported
    context_.frame.reset();
    PerfTimer::ReportIfLong(start, "Tick", Building());
    EXPECT_EQ(log_.Take(), std::vector<std::string>{"perf: Long operation:    2.5 ms in frame -: Tick Building"});

    context_.reporting = true;
    context_.frame = 7;
    start = PerfTimer::StartIfEnabled();
    // 12.345 ms is logged as 12.3. The number is padded to six characters, so it lines up with the
    // 2.5 above.
    fakeNow += 12345 * 1000;
    PerfTimer::ReportIfLong(start, "Activity", "harvest");
    EXPECT_EQ(log_.Take(), std::vector<std::string>{"perf: Long operation:   12.3 ms in frame 7: Activity harvest"});
}

TEST_F(PerfTimerTest, PicksUpAChangedThreshold) {
    context_.reporting = true;
    context_.thresholdMs = 1.0f;
    PerfTimer::StartIfEnabled();
    EXPECT_EQ(PerfTimer::ThresholdTicks(), TicksPerMs);
    // The tick value is kept between calls, so a new setting takes effect at the next
    // StartIfEnabled or RefreshThreshold.
    context_.thresholdMs = 4.0f;
    PerfTimer::StartIfEnabled();
    EXPECT_EQ(PerfTimer::ThresholdTicks(), 4 * TicksPerMs);
    context_.reporting = false;
    context_.thresholdMs = 0.5f;
    PerfTimer::RefreshThreshold(); // ignores the switch
    EXPECT_EQ(PerfTimer::ThresholdTicks(), TicksPerMs / 2);
    EXPECT_EQ(PerfTimer::MsToTicks(1.5f), 1'500'000);
    EXPECT_EQ(PerfTimer::MsToTicks(-1.0f), -TicksPerMs);
}

// A timer with kept children gets a heading without a time, then its children, then a closing line
// with its time and dashes. A timer without any gets one line with time and name. Nothing is
// written until the outermost timer ends, since only then are all times known.
TEST_F(PerfTimerTest, TheOutermostTimerWritesTheTreeOfItsLongChildren) {
    {
        PerfTimer outer("Load rules", 0.0f);
        fakeNow += TicksPerMs;
        {
            PerfTimer quick("Quick step", 1.0f);
            fakeNow += TicksPerMs; // exactly its threshold: forgotten
        }
        {
            PerfTimer fonts("Fonts", 1.0f);
            {
                PerfTimer glyphs("Glyphs", 0.0f);
                // 1.5 ms for Glyphs. Fonts adds 1 ms of its own for 2.5, and the outer timer has 1
                // ms before Quick step and 1 ms during it, for 4.5.
                fakeNow += 3 * TicksPerMs / 2;
            }
            fakeNow += TicksPerMs;
            EXPECT_EQ(fonts.Depth(), 1);
        }
    }
    // Eleven spaces take the place of the time column: six for the number, three for " ms" and two
    // of gap.
    const std::string header(11, ' ');
    EXPECT_EQ(log_.Take(), (std::vector<std::string>{
                               "perf: " + header + "Load rules",
                               "perf: " + header + "  Fonts",
                               "perf:    1.5 ms      Glyphs",
                               "perf:    2.5 ms    " + std::string(48, '-'),
                               "perf:    4.5 ms  " + std::string(50, '-'),
                           }));
}

TEST_F(PerfTimerTest, OutermostTimersAreWrittenFromTheirThreshold) {
    {
        // An outermost timer that exactly meets its threshold is written, unlike a child, which
        // has to exceed it. One tick less, as in the next block, writes nothing.
        PerfTimer atThreshold("Screenshot", 2.0f);
        fakeNow += 2 * TicksPerMs;
    }
    {
        PerfTimer below("Tiny", 2.0f);
        fakeNow += 2 * TicksPerMs - 1;
    }
    PerfTimer explicitEnd("Explicit", 0.0f);
    fakeNow += 3 * TicksPerMs / 10;
    explicitEnd.Dispose();
    // Ending twice is allowed: the second call adds no line.
    explicitEnd.Dispose();
    EXPECT_FLOAT_EQ(explicitEnd.ElapsedMs(), 0.3f);
    EXPECT_EQ(log_.Take(), (std::vector<std::string>{"perf:    2.0 ms  Screenshot", "perf:    0.3 ms  Explicit"}));
}

// Each level indents by two spaces and takes two dashes from 50. Depth 18 would leave 14, so the
// minimum of 15 applies there.
TEST_F(PerfTimerTest, DeepTreesIndentPerLevelAndKeepFifteenDashes) {
    constexpr int Levels = 20;
    {
        // Held by pointer, so the timers stay at their addresses while the vector grows.
        std::vector<std::unique_ptr<PerfTimer>> timers;
        for (int level = 0; level < Levels; ++level)
            timers.push_back(std::make_unique<PerfTimer>("L" + std::to_string(level), 0.0f));
        // Popping from the back ends the innermost timer first. Each ends 1 ms after the one
        // inside it, so L19 takes 1 ms, L18 takes 2 and so on.
        while (!timers.empty()) {
            fakeNow += TicksPerMs;
            timers.pop_back();
        }
    }
    std::vector<std::string> lines = log_.Take();
    // 19 headings, one line for the innermost timer and 19 closing lines make 39.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 * Levels - 1));
    EXPECT_EQ(lines[3], "perf: " + std::string(11, ' ') + std::string(6, ' ') + "L3");
    EXPECT_EQ(lines[Levels - 1], "perf:    1.0 ms  " + std::string(2 * (Levels - 1), ' ') + "L19");
    // Depth 18: a 36-character prefix leaves the minimum of 15 dashes.
    EXPECT_EQ(lines[Levels], "perf:    2.0 ms  " + std::string(36, ' ') + std::string(15, '-'));
    // Depth 17: 34 characters of prefix, 16 dashes.
    EXPECT_EQ(lines[Levels + 1], "perf:    3.0 ms  " + std::string(34, ' ') + std::string(16, '-'));
}

} // namespace PerfTimerTests
} // namespace Veltor
