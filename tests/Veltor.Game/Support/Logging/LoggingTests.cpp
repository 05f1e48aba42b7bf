/*
 * Checks that the free logging functions pass lines, errors and shutdown on to whichever sink is
 * installed, and that the stderr sink keeps lines whole. The fixture swaps in a capturing sink
 * before each of its tests and restores the old one afterwards, since the installed sink is shared
 * by the whole process.
 */
#include "Veltor.Game/Support/Logging/Logging.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/LogSink.h"
#include "Veltor.Game/Support/Logging/StderrLogSink.h"

#include <gtest/gtest.h>

#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Veltor {
namespace LoggingTests {

// Records what it receives in memory. The mutex guards both the lines and the finish count,
// because Write is called from several threads at once.
class CapturingSink final : public LogSink {
public:
    void Write(std::string_view channel, std::string_view line) override {
        std::lock_guard lock(mutex_);
        // Builds strings of its own from the views, which need not stay valid after the call.
        lines_.emplace_back(channel, line);
    }
    void Finish() override {
        std::lock_guard lock(mutex_);
        ++finished_;
    }
    // Returns a copy made under the lock, so a test can look through it while writers go on.
    std::vector<std::pair<std::string, std::string>> Lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    int Finished() {
        std::lock_guard lock(mutex_);
        return finished_;
    }

private:
    std::mutex mutex_;
    std::vector<std::pair<std::string, std::string>> lines_;
    int finished_ = 0;
};

// Installs a capturing sink for one test and puts the previous one back.
class LoggingTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = InstallLogSink(sink_); }
    void TearDown() override { InstallLogSink(previous_); }

    std::shared_ptr<CapturingSink> sink_ = std::make_shared<CapturingSink>();
    std::shared_ptr<LogSink> previous_;
};

TEST_F(LoggingTest, LinesAndErrorsReachTheInstalledSink) {
    WriteLogLine("perf", "tick took 12 ms");
    WriteLogError("server", InvalidOperationError("client 3 is not connected"));
    WriteLogError("server", std::runtime_error("plain"));
    ShutdownLogging();
    using Line = std::pair<std::string, std::string>;
    // An error is logged as its type name without the namespace, a colon and its message; this
    // holds for standard exceptions too.
    EXPECT_EQ(sink_->Lines(), (std::vector<Line>{{"perf", "tick took 12 ms"},
                                                 {"server", "InvalidOperationError: client 3 is not connected"},
                                                 {"server", "runtime_error: plain"}}));
    EXPECT_EQ(sink_->Finished(), 1);
}

TEST_F(LoggingTest, MissingSinkIsAnError) {
    // TearDown still restores the earlier sink, so the null one does not outlast this test.
    InstallLogSink(nullptr);
    EXPECT_THROW(WriteLogLine("perf", "x"), NullReferenceError);
    EXPECT_THROW(WriteLogError("perf", InvalidOperationError("x")), NullReferenceError);
    // Unlike writing, shutting down without a sink is allowed.
    EXPECT_NO_THROW(ShutdownLogging());
}

TEST_F(LoggingTest, WritesFromManyThreadsAreAllKept) {
    std::vector<std::jthread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) WriteLogLine("net", std::to_string(t * 1000 + i));
        });
    // Destroying the jthreads joins them, so all 8 * 200 = 1600 lines are in before the count.
    threads.clear();
    EXPECT_EQ(sink_->Lines().size(), 1600u);
}

TEST(StderrLogSink, WritesWholeLinesWithTheChannel) {
    StderrLogSink sink;
    ::testing::internal::CaptureStderr();
    {
        // This inner block joins the threads before the captured output is taken.
        std::vector<std::jthread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&sink] {
                for (int i = 0; i < 100; ++i) sink.Write("chan", "0123456789abcdefghijklmnopqrstuvwxyz");
            });
    }
    sink.Finish();
    std::string output = ::testing::internal::GetCapturedStderr();
    std::istringstream lines(output);
    int count = 0;
    // Output mixed from two threads would break the exact match of a line, and a lost line would
    // show in the count of 4 * 100.
    for (std::string line; std::getline(lines, line); ++count)
        ASSERT_EQ(line, "[chan] 0123456789abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(count, 400);
}

} // namespace LoggingTests
} // namespace Veltor
