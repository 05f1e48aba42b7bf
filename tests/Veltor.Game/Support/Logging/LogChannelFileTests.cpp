#include "Veltor.Game/Support/Logging/LogChannelFile.h"

#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Veltor {
namespace LogChannelFileTests {

std::string ReadAvailable(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

TEST(LogChannelFile, EmptiesAnUnheldFileAndWritesOnFlush) {
    Testing::TempDirectory dir;
    std::string path = (dir / "game.log").string();
    std::ofstream(path) << "last run\n";
    auto file = LogChannelFile::Open(path);
    EXPECT_EQ(Testing::ReadFileText(path), "");
    file->WriteLine({}, "plain");
    file->WriteLine("2024-01-02 03:04:05.006", "stamped");
    file->Flush();
    EXPECT_EQ(Testing::ReadFileText(path), "plain\n2024-01-02 03:04:05.006 stamped\n");
}

TEST(LogChannelFile, RefusesAFileHeldByAnotherOpenAndLeavesItsContent) {
    Testing::TempDirectory dir;
    std::string path = (dir / "held.log").string();
    std::ofstream(path) << "another process's log\n";
    // flock locks belong to the open file description, so a second open()
    // here behaves like another process.
    int other = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_THROW(LogChannelFile::Open(path), IoError);
    EXPECT_EQ(Testing::ReadFileText(path), "another process's log\n");
    ::close(other);
    EXPECT_NO_THROW(LogChannelFile::Open(path));
}

TEST(LogChannelFile, CountsLinesLostToAFailingWriteAndReportsThemWhenWritingWorksAgain) {
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
    int reader = fds[0];
    // Fill the pipe so that the next write fails with EAGAIN.
    std::string filler(4096, 'x');
    while (::write(fds[1], filler.data(), filler.size()) > 0) {
    }
    ASSERT_EQ(errno, EAGAIN);
    {
        LogChannelFile file(fds[1]);
        file.WriteLine({}, "lost one");
        file.WriteLine({}, "lost two");
        EXPECT_NO_THROW(file.Flush());
        EXPECT_EQ(file.LostLines(), 2);

        ReadAvailable(reader); // room again
        file.WriteLine({}, "after");
        file.Flush();
        EXPECT_EQ(file.LostLines(), 2);
        std::string received = ReadAvailable(reader);
        EXPECT_TRUE(received.starts_with("[log] 2 line(s) could not be written to this file: ")) << received;
        EXPECT_TRUE(received.ends_with("\nafter\n")) << received;

        file.WriteLine({}, "later");
        file.Flush();
        EXPECT_EQ(ReadAvailable(reader), "later\n"); // reported once only
    }
    ::close(reader);
}

// A full disk: the console hears of the lost logs once, however many
// writes fail.
TEST(LogChannelFile, SaysOnceOnStderrThatTheLogCannotBeWritten) {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    auto file = LogChannelFile::Open("/dev/full");
    // The console is told once per process: another test may have told it
    // already, and the tests after this one find the flag as it was.
    struct ToldAsBefore {
        bool before = LogChannelFile::ExchangeConsoleToldOfLoss(false);
        ~ToldAsBefore() { LogChannelFile::ExchangeConsoleToldOfLoss(before); }
    } toldAsBefore;
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        file->WriteLine({}, "lost");
        file->Flush();
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(file->LostLines(), 3);
    EXPECT_TRUE(said.starts_with("veltor: warning: the logs cannot be written (")) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

} // namespace LogChannelFileTests
} // namespace Veltor
