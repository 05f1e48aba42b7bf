/*
 * Drives a DiagnosticTrail with made-up worlds, times and counters and reads back the breadcrumb
 * file it writes. Progress samples pass through a throttle, which waits for steady growth, and
 * then through a run-once guard, which lets one successful report out. The fixture's Feed plays
 * the part of the running game, and the temporary support directory keeps the file of each test
 * apart. Failure lines are also checked directly through FormatFailureLine, without a file.
 */
#include "Veltor.Game/Application/Diagnostics/DiagnosticTrail.h"

#include "Veltor.Game/Application/Diagnostics/MatchProgressSource.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempSupportDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Veltor {
namespace DiagnosticTrailTests {

namespace fs = std::filesystem;

// The fields are public so that a test can change the world between two samples. As it stands,
// with no client state, it qualifies for a progress report.
class FakeWorld final : public MatchProgressSource {
public:
    bool IsRegularMatch() const override { return regular; }
    std::optional<int32_t> ClientConnectionState() const override { return clientState; }
    std::string MapIdentifier() const override { return map; }

    bool regular = true;
    std::optional<int32_t> clientState;
    std::string map = "sandbox-2p";
};

// The breadcrumb lines without their time stamps.
std::vector<std::string> Breadcrumbs(const Testing::TempSupportDirectory& support) {
    std::vector<std::string> lines = Testing::ReadFileLines(support.Logs() / "breadcrumbs.txt");
    // Cuts up to and including the first bar, so "<stamp>|start|x" becomes "start|x". A line
    // without a bar stays whole, because npos + 1 wraps to 0.
    for (std::string& line : lines) line.erase(0, line.find('|') + 1);
    return lines;
}

class DiagnosticTrailTest : public ::testing::Test {
protected:
    // Feeds samples one second apart, both counters growing by 20 per second.
    void Feed(DiagnosticTrail& trail, const MatchProgressSource* world, int seconds, int64_t& time, int32_t& counter) {
        // Time and counter are references left at the values of the next sample, so a following
        // call carries on the same series without a gap.
        for (int i = 0; i < seconds; ++i) {
            trail.CheckMatchProgress(world, 2, counter, counter, time);
            time += 1000;
            counter += 20;
        }
    }

    Testing::TempSupportDirectory support_;
};

TEST_F(DiagnosticTrailTest, IsOffWithoutAnIdentifier) {
    for (const std::optional<std::string>& id : {std::optional<std::string>(), std::optional<std::string>("")}) {
        DiagnosticTrail trail(id, "sub");
        EXPECT_FALSE(trail.IsOn());
        trail.ReportRunStart();
        InvalidOperationError failure("broken");
        trail.ReportFailure(&failure);
        FakeWorld world;
        int64_t time = 0;
        int32_t counter = 0;
        // Thirty samples would be more than enough for a report if the trail were on.
        Feed(trail, &world, 30, time, counter);
    }
    EXPECT_FALSE(fs::exists(support_.Logs() / "breadcrumbs.txt"));
}

TEST_F(DiagnosticTrailTest, ReportsTheRunStartOnlyWithBothIdentifiers) {
    DiagnosticTrail withoutSub("run-17", std::nullopt);
    withoutSub.ReportRunStart();
    DiagnosticTrail emptySub("run-17", "");
    emptySub.ReportRunStart();
    DiagnosticTrail both("run-17", "client-b");
    both.ReportRunStart();
    EXPECT_EQ(Breadcrumbs(support_), std::vector<std::string>{"run-start|id=run-17 sub=client-b"});
}

TEST_F(DiagnosticTrailTest, FailureLinesStayOnOneLine) {
    // The carriage return and the line feed each become one space, which is why two spaces stand
    // between the words below.
    InvalidOperationError failure("first\r\nsecond");
    EXPECT_EQ(DiagnosticTrail::FormatFailureLine("run-17", &failure, "b"),
              "id=run-17 sub=b type=InvalidOperationError message=first  second");
    std::runtime_error plain("x");
    // An empty sub identifier drops the whole "sub=" part, and the type name appears without its
    // namespace.
    EXPECT_EQ(DiagnosticTrail::FormatFailureLine("run-17", &plain, ""), "id=run-17 type=runtime_error message=x");
    EXPECT_EQ(DiagnosticTrail::FormatFailureLine("run-17", nullptr, std::nullopt),
              "id=run-17 type=(no error) message=(no message)");

    DiagnosticTrail trail("run-17", std::nullopt);
    trail.ReportFailure(&failure);
    EXPECT_EQ(Breadcrumbs(support_),
              std::vector<std::string>{"failure|id=run-17 type=InvalidOperationError message=first  second"});
}

TEST_F(DiagnosticTrailTest, ReportsSteadyProgressOfAConnectedMatchOnce) {
    DiagnosticTrail trail("run-17", "a");
    FakeWorld world;
    int64_t time = 50000;
    int32_t counter = 0;
    Feed(trail, &world, 10, time, counter); // 9 s and 180 counts since the start sample
    EXPECT_TRUE(Breadcrumbs(support_).empty());
    // The first of these samples, at 60000, is 10 s and 200 counts after the start at 50000 and
    // triggers the report. The other four add no second line.
    Feed(trail, &world, 5, time, counter);
    EXPECT_EQ(Breadcrumbs(support_),
              std::vector<std::string>{
                  "match-progress|id=run-17 sub=a map=sandbox-2p count=2 first=200 second=200 time=60000"});
    EXPECT_EQ(trail.ProgressGuard().State(), RunOnceGuard::Done);

    FakeWorld nextMatch;
    Feed(trail, &nextMatch, 30, time, counter);
    EXPECT_EQ(Breadcrumbs(support_).size(), 1u); // once per process
}

TEST_F(DiagnosticTrailTest, IgnoresOtherWorldsAndRestartsOnNewWorldsAndDisconnection) {
    DiagnosticTrail trail("run-17", std::nullopt);
    FakeWorld shell;
    shell.regular = false;
    int64_t time = 0;
    int32_t counter = 0;
    Feed(trail, &shell, 30, time, counter);
    // Neither a missing world nor a count of 0 may start a measurement, even with counters as high
    // as 1000.
    trail.CheckMatchProgress(nullptr, 2, 1000, 1000, time);
    FakeWorld match;
    trail.CheckMatchProgress(&match, 0, 1000, 1000, time); // count below 1
    EXPECT_FALSE(trail.ProgressThrottle().started);

    match.clientState = 2; // a client still joining: every sample starts over
    Feed(trail, &match, 30, time, counter);
    EXPECT_FALSE(trail.ProgressThrottle().started);
    match.clientState = MatchProgressSource::ConnectedClientState;
    // Eight samples span 7 s and 140 counts, short of a report. The next world gets eight more, so
    // if the measurement carried over, the two together would cover 15 s and a line would appear.
    Feed(trail, &match, 8, time, counter);
    FakeWorld other; // a new match starts a new measurement
    Feed(trail, &other, 8, time, counter);
    EXPECT_TRUE(Breadcrumbs(support_).empty());
    // The third of these four samples is 10 s and 200 counts after the first sample of this world.
    Feed(trail, &other, 4, time, counter);
    EXPECT_EQ(Breadcrumbs(support_).size(), 1u);
}

TEST_F(DiagnosticTrailTest, AFailedProgressReportIsTriedAgain) {
    std::ofstream(support_.Logs()) << "a file where the folder should be";
    DiagnosticTrail trail("run-17", std::nullopt);
    FakeWorld world;
    int64_t time = 0;
    int32_t counter = 0;
    // The samples at 10000 and 11000 are both due for a report, but the write fails each time and
    // the guard goes back to Idle.
    Feed(trail, &world, 12, time, counter);
    EXPECT_EQ(trail.ProgressGuard().State(), RunOnceGuard::Idle);
    fs::remove(support_.Logs());
    // One sample is enough, because the throttle kept its start sample through the failures. It
    // carries time 12000 and counter 12 * 20 = 240.
    Feed(trail, &world, 1, time, counter);
    EXPECT_EQ(trail.ProgressGuard().State(), RunOnceGuard::Done);
    // A progress line keeps an empty "sub=" when there is no sub identifier, unlike a failure
    // line.
    EXPECT_EQ(Breadcrumbs(support_),
              std::vector<std::string>{"match-progress|id=run-17 sub= map=sandbox-2p count=2 first=240 second=240 "
                                       "time=12000"});
}

} // namespace DiagnosticTrailTests
} // namespace Veltor
