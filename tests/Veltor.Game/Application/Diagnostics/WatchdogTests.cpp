/*
 * Covers the path from a silent or frozen frame loop to a stall report on disk. FrameLoopStatus
 * takes updates and decides from plain millisecond values whether a report is due, so its tests
 * need neither clock nor thread. The fixture tests go through the process-wide status,
 * WatchdogThread::CheckOnce and WatchdogReport, with a manual clock in place of real time.
 * WatchdogReport::Prepare has to come before a report, or nothing is written.
 */
#include "Veltor.Game/Application/FrameLoop/FrameLoopStatus.h"
#include "Veltor.Game/Application/Diagnostics/WatchdogReport.h"
#include "Veltor.Game/Application/Diagnostics/WatchdogThread.h"
#include "Veltor.Game/Support/Diagnostics/BenchmarkMode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"
#include "Veltor.Game/Support/Diagnostics/TraceSnapshot.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace Veltor {
namespace WatchdogTests {

namespace fs = std::filesystem;

// All but the local frame is fixed, so two samples differ just in whether the game has advanced.
FrameLoopSample Running(int32_t localFrame) {
    FrameLoopSample sample;
    sample.Running = true;
    sample.LocalFrame = localFrame;
    sample.NetworkFrame = 7;
    sample.ConnectionState = "Connected";
    return sample;
}

TEST(FrameLoopStatus, NeedsRoomForOneStage) { EXPECT_THROW(FrameLoopStatus(0), ArgumentOutOfRangeError); }

TEST(FrameLoopStatus, AFrozenRunningGameReportsNoProgressOncePerRepeatInterval) {
    FrameLoopStatus status(64);
    status.Reset(0);
    status.Update("loop", 0, Running(10));
    // The loop keeps updating but the local frame stands still.
    for (int64_t t = 1000; t < 8000; t += 1000) {
        status.Update("loop", t, Running(10));
        EXPECT_FALSE(status.CheckStall(t, 8000, 30000)) << t;
    }
    status.Update("loop", 8000, Running(10));
    // The arguments are the current time, the stall limit and the interval before a report is
    // repeated.
    std::optional<StallReport> report = status.CheckStall(8000, 8000, 30000);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Reason, FrameLoopStatus::NoProgressReason);
    EXPECT_EQ(report->ElapsedMs, 8000);
    // The loop updated in this very millisecond, so it is the unchanged local frame that makes the
    // stall, not a missing update.
    EXPECT_EQ(report->SinceUpdateMs, 0);
    EXPECT_EQ(report->LocalFrame, 10);
    EXPECT_EQ(report->ConnectionState, "Connected");

    // The first report came at 8000 and the repeat interval is 30000, so the stall stays quiet
    // until 38000.
    for (int64_t t = 9000; t < 38000; t += 1000) {
        status.Update("loop", t, Running(10));
        EXPECT_FALSE(status.CheckStall(t, 8000, 30000)) << t;
    }
    status.Update("loop", 38000, Running(10));
    EXPECT_TRUE(status.CheckStall(38000, 8000, 30000));
}

TEST(FrameLoopStatus, WithoutARunningGameOnlyAStoppedLoopIsReported) {
    FrameLoopStatus status(64);
    status.Reset(0);
    FrameLoopSample idle; // a shell map, a paused or catching-up world: not running
    // The last update is at 20000. A check at 27999 is 7999 ms later, one short of the limit, and
    // 28000 reaches it.
    for (int64_t t = 0; t <= 20000; t += 1000) status.Update("menu", t, idle);
    EXPECT_FALSE(status.CheckStall(20000, 8000, 30000));
    // The loop stops.
    EXPECT_FALSE(status.CheckStall(27999, 8000, 30000));
    std::optional<StallReport> report = status.CheckStall(28000, 8000, 30000);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Reason, FrameLoopStatus::NoUpdateReason);
    EXPECT_EQ(report->ElapsedMs, 8000);
}

TEST(FrameLoopStatus, SuppressedUntilReset) {
    FrameLoopStatus status(4);
    status.Reset(0);
    status.SuppressReports();
    EXPECT_FALSE(status.CheckStall(100000, 8000, 30000));
    // Reset both lifts the suppression and restarts the count, so the next report is due at 100000
    // + 8000.
    status.Reset(100000);
    EXPECT_FALSE(status.CheckStall(107999, 8000, 30000));
    EXPECT_TRUE(status.CheckStall(108000, 8000, 30000));
}

TEST(FrameLoopStatus, RecentStagesKeepTheNewestOldestFirst) {
    FrameLoopStatus status(64);
    // Stage i is stamped with time i. The 65th update pushes stage1 out of the 64 places, and a
    // capture at 100 is 35 ms after the last update.
    for (int32_t i = 1; i <= 65; ++i) status.Update("stage" + std::to_string(i), i, FrameLoopSample{});
    const StallReport report = status.CaptureReport(100);
    ASSERT_EQ(report.RecentStages.size(), 64u);
    EXPECT_EQ(report.RecentStages.front(), "2|stage2");
    EXPECT_EQ(report.RecentStages.back(), "65|stage65");
    EXPECT_EQ(report.Reason, FrameLoopStatus::OnDemandReason);
    EXPECT_EQ(report.SinceUpdateMs, 35);
}

TEST(WatchdogTimeout, LongOperationsGetThirtySeconds) {
    EXPECT_EQ(WatchdogTimeoutMs(false), 8000);
    EXPECT_EQ(WatchdogTimeoutMs(true), 30000);
}

// Platform, clock and report state are shared by the whole process, so they are set up before and
// undone after each test. The platform is set to Mobile because Start makes no thread on Unix.
class WatchdogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformPaths::SetPlatformOverride(PlatformKind::Mobile);
        WatchdogReport::ResetForTesting();
        WatchdogThread::SetClock(&clock_);
    }
    void TearDown() override {
        // The thread has to end before the clock is taken away, since clock_ belongs to the
        // fixture and is destroyed with it.
        WatchdogThread::Stop();
        WatchdogThread::SetClock(nullptr);
        WatchdogReport::ResetForTesting();
        PlatformPaths::ResetForTesting();
    }
    std::vector<fs::path> ReportFolders() const {
        std::vector<fs::path> folders;
        const fs::path root = WatchdogReport::ReportsRoot();
        // The folder is missing until a report is written, and iterating a missing folder would
        // throw.
        if (fs::exists(root))
            for (const auto& entry : fs::directory_iterator(root)) folders.push_back(entry.path());
        return folders;
    }
    Testing::TempDirectory temp_;
    ManualMillisecondClock clock_{1000};
};

TEST_F(WatchdogFixture, ALongOperationScopeRaisesTheLimitEvenWithTracingOff) {
    // The test is about a scope that counts although tracing is off, so this has to hold first.
    ASSERT_FALSE(TraceEventRing::Enabled());
    WatchdogReport::Prepare(temp_.Path().string());
    FrameLoopStatusInit();
    FrameLoopStatusUpdate("loop", nullptr, 1); // no manager: not running
    {
        TraceScopeHandle scope =
            TraceEventRing::BeginScope(TraceCategory::General, WatchdogThread::LongOperationScopeName);
        // A nonzero id shows that the scope was really opened.
        ASSERT_NE(scope.Id(), 0);
        // 8000 ms would be a stall under the normal limit. The open scope raises it to 30000,
        // which the next 22000 ms reach exactly.
        clock_.Advance(8000);
        EXPECT_FALSE(WatchdogThread::CheckOnce());
        clock_.Advance(22000);
        // Checked while the scope is still open, because the raised limit depends on it.
        EXPECT_TRUE(WatchdogThread::CheckOnce());
    }
    ASSERT_EQ(ReportFolders().size(), 1u);
    const nlohmann::json document =
        nlohmann::json::parse(Testing::ReadFileText(ReportFolders()[0] / WatchdogReport::DocumentName));
    EXPECT_EQ(document["Reason"], FrameLoopStatus::NoUpdateReason);
    EXPECT_EQ(document["ElapsedMs"], 30000);
    EXPECT_EQ(document["Kind"], WatchdogThread::StallKind);
    EXPECT_EQ(document["TraceValid"], true);
    const std::string dump = Testing::ReadFileText(ReportFolders()[0] / WatchdogReport::TraceDumpName);
    EXPECT_NE(dump.find("LongOperation"), std::string::npos);
}

// A benchmark run publishes no status while its loop runs at full speed:
// the watchdog stays quiet through it, counts afresh when it ends, and
// still reports a loop that stops after it.
TEST_F(WatchdogFixture, ABenchmarkRunIsNoStallAndALaterStopStillIs) {
    WatchdogReport::Prepare(temp_.Path().string());
    FrameLoopStatusInit();
    FrameLoopStatusUpdate("loop", nullptr, 1);
    BenchmarkMode::Set(true);
    // Switches the mode off on leaving the test as well, so that no early return can leave it on
    // for later tests.
    struct ModeOff {
        ~ModeOff() { BenchmarkMode::Set(false); }
    } modeOff;
    int32_t frames = 1;
    // 95 seconds exceed both the normal limit of 8000 ms and the long one of 30000 ms, so silence
    // cannot come from a raised limit.
    for (int32_t second = 1; second <= 95; ++second) {
        // 85 frames a second, each publishing as the frame loop does.
        for (int32_t frame = 0; frame < 85; ++frame) FrameLoopStatusUpdate("loop", nullptr, ++frames);
        clock_.Advance(1000);
        EXPECT_FALSE(WatchdogThread::CheckOnce()) << "second " << second;
    }
    // From here on updates count again, and the time spent in the run must not be counted against
    // the loop.
    BenchmarkMode::Set(false);
    // The check right after the run, before the loop published again.
    clock_.Advance(1000);
    EXPECT_FALSE(WatchdogThread::CheckOnce());
    for (int32_t second = 0; second < 20; ++second) {
        FrameLoopStatusUpdate("loop", nullptr, ++frames);
        clock_.Advance(1000);
        EXPECT_FALSE(WatchdogThread::CheckOnce()) << "second " << second << " after the run";
    }
    EXPECT_TRUE(ReportFolders().empty());
    // The loop stops (its last update was a second ago): reported after the
    // limit as ever.
    clock_.Advance(6000);
    // One second from the last round plus these six make 7000 ms, still under the limit. The next
    // second makes 8000.
    EXPECT_FALSE(WatchdogThread::CheckOnce());
    clock_.Advance(1000);
    EXPECT_TRUE(WatchdogThread::CheckOnce());
    ASSERT_EQ(ReportFolders().size(), 1u);
}

TEST_F(WatchdogFixture, ABusyRingStillGivesAllThreeOutputsMarkedNotValid) {
    WatchdogReport::Prepare(temp_.Path().string());
    // A snapshot left at its defaults counts as not valid. The dropped count has to reach the
    // document.
    TraceSnapshot busy;
    busy.Dropped = 3;
    FrameLoopStatus status(4);
    WatchdogReport::WriteStallReport(status.CaptureReport(5), "asked", busy);
    ASSERT_EQ(ReportFolders().size(), 1u);
    const nlohmann::json document =
        nlohmann::json::parse(Testing::ReadFileText(ReportFolders()[0] / WatchdogReport::DocumentName));
    EXPECT_EQ(document["TraceValid"], false);
    EXPECT_EQ(document["TraceDropped"], 3);
    // Without valid trace data the dump is empty, while the document and the run log still tell
    // what happened.
    EXPECT_EQ(Testing::ReadFileText(ReportFolders()[0] / WatchdogReport::TraceDumpName), "");
    const std::string log = Testing::ReadFileText(WatchdogReport::RunLogPath());
    EXPECT_NE(log.find("Trace valid: false"), std::string::npos);
    EXPECT_NE(log.find("Reason: Report requested"), std::string::npos);
}

TEST_F(WatchdogFixture, OnlyRunLogsWithAReportAreKeptAndOnlyTheNewestFew) {
    const fs::path folder = temp_ / WatchdogReport::SubdirectoryName;
    // Counts every entry directly in the folder, so the reports' folder counts as one.
    auto files = [&] { return std::distance(fs::directory_iterator(folder), fs::directory_iterator()); };
    fs::create_directories(folder);
    // An empty run log holds no report, so Prepare reuses the file instead of moving it aside.
    std::ofstream(folder / WatchdogReport::RunLogName).close();
    WatchdogReport::Prepare(temp_.Path().string());
    EXPECT_EQ(files(), 1);
    EXPECT_FALSE(Testing::ReadFileText(folder / WatchdogReport::RunLogName).empty());

    // A run log with its header alone is written over, run after run.
    WatchdogReport::Prepare(temp_.Path().string());
    WatchdogReport::Prepare(temp_.Path().string());
    EXPECT_EQ(files(), 1);

    // One with a report is moved aside; of the earlier logs the newest few stay.
    for (int i = 0; i < WatchdogReport::KeptEarlierRunLogs + 2; ++i)
        Testing::WriteFileText(folder / fmt::format("run-log-2020010{}-000000.txt", i), "old\n");
    FrameLoopStatus status(4);
    // The report marks the current run log as worth keeping, so the next Prepare moves it aside.
    WatchdogReport::WriteStallReport(status.CaptureReport(5), "asked");
    WatchdogReport::Prepare(temp_.Path().string());
    // The planted logs and the one moved aside are three more than are kept, so the oldest three,
    // 00 to 02, are deleted. What remains is the kept logs, the new run log and the reports'
    // folder.
    EXPECT_EQ(files(), WatchdogReport::KeptEarlierRunLogs + 1 + 1); // with the reports' folder
    EXPECT_FALSE(fs::exists(folder / "run-log-20200100-000000.txt"));
    EXPECT_FALSE(fs::exists(folder / "run-log-20200101-000000.txt"));
    EXPECT_FALSE(fs::exists(folder / "run-log-20200102-000000.txt"));
    EXPECT_TRUE(fs::exists(folder / "run-log-20200103-000000.txt"));
    EXPECT_TRUE(fs::exists(folder / WatchdogReport::ReportsFolderName));
}

TEST_F(WatchdogFixture, NothingIsWrittenBeforeAStart) {
    FrameLoopStatus status(4);
    // No Prepare came first, so there is no root to write under and the call leaves the disk
    // untouched.
    WatchdogReport::WriteStallReport(status.CaptureReport(5), "asked");
    EXPECT_TRUE(WatchdogReport::ReportsRoot().empty());
    EXPECT_TRUE(fs::is_empty(temp_.Path()));
}

TEST_F(WatchdogFixture, StartsOneThreadAndStopsIt) {
    WatchdogThread::Stop(); // without a thread: nothing
    WatchdogThread::Start(temp_.Path().string());
    // A second start while the thread runs is harmless, and the single Stop below is enough to end
    // it.
    WatchdogThread::Start(temp_.Path().string());
    EXPECT_TRUE(WatchdogThread::IsRunning());
    WatchdogThread::Stop();
    EXPECT_FALSE(WatchdogThread::IsRunning());
    // Start also prepares the report folder, and the run log stays after the thread has ended.
    EXPECT_TRUE(fs::exists(WatchdogReport::RunLogPath()));
}

TEST_F(WatchdogFixture, OffOnOtherPlatforms) {
    // Replaces the Mobile setting made in SetUp.
    PlatformPaths::SetPlatformOverride(PlatformKind::Unix);
    WatchdogThread::Start(temp_.Path().string());
    EXPECT_FALSE(WatchdogThread::IsRunning());
}

} // namespace WatchdogTests
} // namespace Veltor
