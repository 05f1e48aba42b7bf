/*
 * Runs log channels against real files in a fresh support folder: a test registers channels by
 * name, writes lines and reads the files back. Lines reach their file through a writer thread, so
 * a test shuts the channels down, flushes or polls before it compares content. Locked files, a
 * full device and a broken pipe stand in for the ways a log can fail. Two tests go through the
 * process-wide WriteLogLine: one swaps in its own sink and restores the previous one, the other
 * uses the shared channels and leaves them running.
 */
#include "Veltor.Game/Support/Logging/LogChannels.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/LogChannelFile.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempSupportDirectory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <chrono>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Veltor {
namespace LogChannelsTests {

namespace fs = std::filesystem;

using Testing::ReadFileLines;
using Testing::ReadFileText;

// Holds an exclusive lock on a file through its own open file description,
// as another process would.
class HeldFile {
public:
    // O_CREAT lets a test hold a numbered name that does not exist yet. With LOCK_NB a file that
    // is already locked fails at once instead of hanging the test.
    explicit HeldFile(const fs::path& path) : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0) throw std::runtime_error("cannot hold " + path.string());
    }
    // Closing the descriptor also gives up the lock, so the file is held exactly as long as this
    // object lives.
    ~HeldFile() { ::close(fd_); }
    // A copy would close the same descriptor a second time, so holders are kept behind unique_ptr
    // when a test needs many of them.
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

private:
    int fd_;
};

class LogChannelsTest : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so files from one test are not met by the
    // next. It outlives the locals of the test body, including channels that still have files open
    // in it.
    Testing::TempSupportDirectory support_;
};

TEST_F(LogChannelsTest, EightProducersOnTwoChannelsKeepEveryLineInProducerOrder) {
    constexpr int Producers = 8;
    constexpr int LinesPerProducer = 10000;
    auto channels = std::make_shared<LogChannels>();
    channels->AddChannel("alpha", "alpha.log", false);
    channels->AddChannel("beta", "beta.log", true);
    // The sink that was installed before is kept so that it can be put back at the end of the
    // test.
    std::shared_ptr<LogSink> previous = InstallLogSink(channels);
    {
        // The jthreads join when this block ends. Without that, the shutdown below could overtake
        // producers that are still writing, and their lines would be missing.
        std::vector<std::jthread> producers;
        for (int p = 0; p < Producers; ++p)
            producers.emplace_back([p] {
                for (int i = 0; i < LinesPerProducer; ++i) {
                    std::string line = fmt::format("p{} #{}", p, i);
                    WriteLogLine("alpha", line);
                    WriteLogLine("beta", line);
                }
            });
    }
    // Shutdown acts on the installed sink, so it has to come before the previous one is put back;
    // the other way round it would finish the previous sink and leave these files unflushed.
    ShutdownLogging();
    InstallLogSink(previous);

    // "beta" is timestamped: its lines start with a stamp of fixed width.
    const std::size_t stampWidth = std::string_view("2024-01-02 03:04:05.006 ").size();
    // The stamp with its trailing space is 24 characters: 10 for the date, a space, 12 for the
    // time and a space.
    for (auto [name, skip] : {std::pair{"alpha.log", std::size_t{0}}, std::pair{"beta.log", stampWidth}}) {
        SCOPED_TRACE(name);
        std::vector<std::string> lines = ReadFileLines(support_.Logs() / name);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(Producers * LinesPerProducer));
        // The number expected next from each producer. Lines of different producers may interleave
        // freely; only the order within one producer is checked.
        std::array<int, Producers> next{};
        int wrong = 0;
        for (const std::string& line : lines) {
            // The min keeps substr from throwing on a line shorter than the stamp. Such a line
            // becomes empty text and is counted as wrong below.
            std::string_view text = std::string_view(line).substr(std::min(skip, line.size()));
            int producer = -1;
            int number = -1;
            std::size_t hash = text.find(" #");
            if (text.starts_with('p') && hash != std::string_view::npos) {
                // For "p3 #17" the hash is at 2, so the producer is read from [1, 2) as 3 and the
                // number from position 4 on as 17. If parsing fails, the -1 stays and the line
                // counts as wrong.
                std::from_chars(text.data() + 1, text.data() + hash, producer);
                std::from_chars(text.data() + hash + 2, text.data() + text.size(), number);
            }
            // The range checks come first because they guard the index into next. A wrong line
            // does not advance the count, so one lost line also makes the later lines of that
            // producer wrong.
            if (producer < 0 || producer >= Producers || number != next[static_cast<std::size_t>(producer)]) {
                ++wrong;
                continue;
            }
            ++next[static_cast<std::size_t>(producer)];
        }
        EXPECT_EQ(wrong, 0);
        for (int count : next) EXPECT_EQ(count, LinesPerProducer);
    }
}

TEST_F(LogChannelsTest, RegistrationKeepsTheFirstAndAnEmptyFileNameDropsLines) {
    LogChannels channels;
    channels.AddChannel("game", "game.log", false);
    // The second registration of a name changes neither the file nor the timestamp setting, and
    // other.log is not even created.
    channels.AddChannel("game", "other.log", true);
    channels.AddChannel("silent", "", true);

    LogChannelInfo game = channels.GetChannel("game");
    EXPECT_EQ(game.Path, (support_.Logs() / "game.log").string());
    EXPECT_FALSE(game.Timestamped);
    EXPECT_NE(game.Writer, nullptr);
    LogChannelInfo silent = channels.GetChannel("silent");
    EXPECT_EQ(silent.Path, "");
    EXPECT_FALSE(silent.Timestamped);
    EXPECT_EQ(silent.Writer, nullptr);
    try {
        channels.GetChannel("missing");
        ADD_FAILURE() << "no error for an unregistered channel";
    } catch (const ArgumentError& error) {
        EXPECT_NE(std::string(error.what()).find("'missing'"), std::string::npos) << error.what();
    }

    channels.Write("game", "kept");
    channels.Write("silent", "dropped");
    // Writing to an unregistered channel drops the line quietly, whereas GetChannel throws for the
    // same name.
    channels.Write("missing", "dropped too");
    channels.Shutdown();
    EXPECT_EQ(ReadFileText(support_.Logs() / "game.log"), "kept\n");
    EXPECT_FALSE(fs::exists(support_.Logs() / "other.log"));
    // One entry in the folder means that the silent channel made no file either.
    EXPECT_EQ(std::distance(fs::directory_iterator(support_.Logs()), fs::directory_iterator()), 1);
}

TEST_F(LogChannelsTest, AFileHeldElsewhereMovesTheChannelToTheFirstFreeNumberedName) {
    fs::create_directories(support_.Logs());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // lock is taken and can be compared at the end.
    std::ofstream(support_.Logs() / "net.log") << "another process's line\n";
    HeldFile plain(support_.Logs() / "net.log");
    HeldFile first(support_.Logs() / "net.log.1");

    LogChannels channels;
    channels.AddChannel("net", "net.log", false);
    EXPECT_EQ(channels.GetChannel("net").Path, (support_.Logs() / "net.log.2").string());
    channels.Write("net", "ours");
    channels.Shutdown();
    EXPECT_EQ(ReadFileText(support_.Logs() / "net.log"), "another process's line\n");
    EXPECT_EQ(ReadFileText(support_.Logs() / "net.log.2"), "ours\n");
}

TEST_F(LogChannelsTest, NoFreeCandidateLeavesTheChannelUnregistered) {
    fs::create_directories(support_.Logs());
    std::vector<std::unique_ptr<HeldFile>> held;
    held.push_back(std::make_unique<HeldFile>(support_.Logs() / "busy.log"));
    // The plain name and the numbers 1 to MaxNumber inclusive are held, so every candidate is
    // taken.
    for (int n = 1; n <= NumberedSupportPaths::MaxNumber; ++n)
        held.push_back(std::make_unique<HeldFile>(support_.Logs() / fmt::format("busy.log.{}", n)));

    LogChannels channels;
    try {
        channels.AddChannel("busy", "busy.log", false);
        ADD_FAILURE() << "no error without a free candidate";
    } catch (const InvalidOperationError& error) {
        EXPECT_NE(std::string(error.what()).find("busy.log"), std::string::npos) << error.what();
    }
    EXPECT_THROW(channels.GetChannel("busy"), ArgumentError);
}

TEST_F(LogChannelsTest, TimestampedChannelsPutTheStampAndTheLineOnOneLine) {
    LogChannels channels;
    channels.AddChannel("stamped", "stamped.log", true);
    channels.AddChannel("plain", "plain.log", false);
    channels.Write("stamped", "hello  world");
    channels.Write("plain", "  as is ");
    channels.Shutdown();
    std::string stamped = ReadFileText(support_.Logs() / "stamped.log");
    // regex_match has to cover the whole file, so this also proves that there is exactly one line,
    // and that the two spaces inside the text survive.
    EXPECT_TRUE(std::regex_match(stamped, std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} hello  world\n)")))
        << stamped;
    EXPECT_EQ(ReadFileText(support_.Logs() / "plain.log"), "  as is \n");
}

TEST_F(LogChannelsTest, TheFlushTimerWritesBufferedLinesWithoutAShutdown) {
    // A short flush interval, and no FlushAll or Shutdown before the check: only the timer can
    // bring the line to the file.
    LogChannels channels(std::chrono::milliseconds(20));
    channels.AddChannel("timer", "timer.log", false);
    channels.Write("timer", "flushed by the timer");
    fs::path path = support_.Logs() / "timer.log";
    // The deadline only bounds a failing run; a passing one leaves the loop as soon as text
    // appears.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ReadFileText(path).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(ReadFileText(path), "flushed by the timer\n");
}

TEST_F(LogChannelsTest, LinesAfterShutdownAreNotWritten) {
    auto channels = std::make_unique<LogChannels>();
    channels->AddChannel("late", "late.log", false);
    channels->Write("late", "before");
    channels->Shutdown();
    channels->Shutdown(); // a second call does nothing
    channels->Write("late", "after");
    // Destroying channels that are already shut down must not bring the late line out either.
    channels.reset();
    EXPECT_EQ(ReadFileText(support_.Logs() / "late.log"), "before\n");
}

TEST_F(LogChannelsTest, AFailingFileLosesItsLinesButNotTheOtherChannels) {
    fs::create_directories(support_.Logs());
    // Every write to /dev/full fails as on a full disk.
    fs::create_symlink("/dev/full", support_.Logs() / "full.log");
    LogChannels channels;
    channels.AddChannel("full", "full.log", false);
    channels.AddChannel("fine", "fine.log", false);
    // Confirms that the channel took the link itself and did not move on to a numbered name, which
    // would make the writes succeed.
    ASSERT_EQ(channels.GetChannel("full").Path, (support_.Logs() / "full.log").string());
    for (int i = 0; i < 10; ++i) {
        channels.Write("full", fmt::format("lost {}", i));
        channels.Write("fine", fmt::format("kept {}", i));
    }
    // Forces the failing writes to happen now, so that the next line shows the writer still at
    // work after a failure.
    channels.FlushAll();
    channels.Write("fine", "still writing");
    channels.Shutdown();
    EXPECT_EQ(channels.LostLines(), 10);
    std::vector<std::string> fine = ReadFileLines(support_.Logs() / "fine.log");
    // Ten lines from the loop and the one written after the flush.
    ASSERT_EQ(fine.size(), 11u);
    EXPECT_EQ(fine.back(), "still writing");
}

TEST_F(LogChannelsTest, APipeWithoutItsReaderLosesLinesWithoutEndingTheProcess) {
    fs::create_directories(support_.Logs());
    fs::path fifo = support_.Logs() / "pipe.log";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reading end has to be open before the channel is added, since a FIFO without a reader
    // cannot be opened for writing right away. O_NONBLOCK lets this open return although there is
    // no writer yet.
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    LogChannels channels;
    channels.AddChannel("pipe", "pipe.log", false);
    ASSERT_EQ(channels.GetChannel("pipe").Path, fifo.string());
    ::close(reader);
    // Writing to a pipe without a reader raises SIGPIPE, which ends a process by default, so
    // reaching the checks below is part of what is tested.
    channels.Write("pipe", "nobody reads this");
    channels.Shutdown(); // the last flush meets the broken pipe on the writer thread
    EXPECT_EQ(channels.LostLines(), 1);
}

TEST_F(LogChannelsTest, WriteLogLineReachesTheProcessChannelsByDefault) {
    // The process's channels run on for the tests after this one (once shut
    // down they never write again), and a channel keeps its first file: each
    // run of the test has a channel of its own in its own folder.
    static int runs = 0;
    // The static counter gives a new name on each repetition within one process: process-test-1,
    // then process-test-2.
    const std::string channel = fmt::format("process-test-{}", ++runs);
    LogChannels::Shared().AddChannel(channel, channel + ".log", false);
    WriteLogLine(channel, "through the default sink");
    // The writer thread takes the line in its own time; flushed, it is there.
    const fs::path file = support_.Logs() / (channel + ".log");
    std::string text;
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         text.empty() && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Flushed on every round, because an earlier flush may have come before the writer thread
        // had the line.
        LogChannels::Shared().FlushAll();
        text = ReadFileText(file);
    }
    EXPECT_EQ(text, "through the default sink\n");
}

} // namespace LogChannelsTests
} // namespace Veltor
