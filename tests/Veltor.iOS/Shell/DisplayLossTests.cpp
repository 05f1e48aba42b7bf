#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.iOS/RegisterTypes.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Veltor::iOS {
namespace DisplayLossTests {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Set by the test that runs these on a virtual X server of their own (ctest
// does not discover them; run by hand without it they skip).
constexpr const char* EnableVariable = "VELTOR_XVFB_TESTS";
constexpr const char* FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* XvfbProgram = "/usr/bin/Xvfb";
constexpr const char* LostLine = "The display was lost: the connection to the X server broke.";

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            posix_spawn_file_actions_t& actions) {
    std::vector<std::string> args = arguments;
    std::vector<std::string> env = environment;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) return -1;
    return child;
}

// A virtual X server on a display number it picks itself (-displayfd), so
// that tests running side by side never share one.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
        pid_ = Spawn({XvfbProgram, "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "800x600x24"}, environment,
                     actions);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // The server writes its number once it accepts clients.
        std::string text;
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (pid_ > 0 && Clock::now() < deadline && text.find('\n') == std::string::npos) {
            pollfd ready{fds[0], POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0) continue;
            char buffer[32];
            const ssize_t got = read(fds[0], buffer, sizeof(buffer));
            if (got <= 0) break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        close(fds[0]);
        if (text.find('\n') != std::string::npos) name_ = ":" + text.substr(0, text.find('\n'));
    }
    ~VirtualDisplay() { End(); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Empty when no server started.
    const std::string& Name() const { return name_; }

    void End() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (Clock::now() >= deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// The CPU time a running process has used so far (user and system), from
// /proc; none once it is gone.
std::optional<std::chrono::microseconds> CpuTimeOf(pid_t pid) {
    const std::string text = Veltor::Testing::ReadFileText(fmt::format("/proc/{}/stat", pid));
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos) return std::nullopt;
    // After the name: state, then fields 4 to 13; utime and stime are 14 and 15.
    std::vector<std::string> fields;
    std::size_t at = end + 2;
    while (at < text.size() && fields.size() < 13) {
        const std::size_t space = text.find(' ', at);
        fields.push_back(text.substr(at, space - at));
        if (space == std::string::npos) break;
        at = space + 1;
    }
    if (fields.size() < 13) return std::nullopt;
    const long ticks = sysconf(_SC_CLK_TCK);
    const long long used = std::stoll(fields[11]) + std::stoll(fields[12]);
    return std::chrono::microseconds(used * 1000000 / ticks);
}

std::chrono::microseconds CpuTimeOf(const rusage& usage) {
    auto of = [](const timeval& t) { return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec); };
    return std::chrono::duration_cast<std::chrono::microseconds>(of(usage.ru_utime) + of(usage.ru_stime));
}

class DisplayLossTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* enabled = std::getenv(EnableVariable);
        if (enabled == nullptr || std::string(enabled) != "on")
            GTEST_SKIP() << "runs on a virtual X server of its own (" << EnableVariable << "=on)";
        if (!fs::exists(XvfbProgram)) GTEST_SKIP() << "Xvfb is not installed";
        if (!fs::exists(FontFile)) GTEST_SKIP() << "the sample content's font is not installed";
        fs::create_directories(content_);
        fs::copy(fs::path(VELTOR_SOURCE_DIR) / "content" / "sample", content_, fs::copy_options::recursive);
        fs::create_directories(content_ / "fonts");
        fs::copy_file(FontFile, content_ / "fonts" / "DejaVuSans.ttf", fs::copy_options::overwrite_existing);
    }

    struct Ending {
        int Status = -1;
        std::string Output;
        // From the loss of the display to the program's end.
        std::chrono::microseconds Wall{};
        std::chrono::microseconds Cpu{};
        bool Ended = false;
    };

    // Starts the program on the display, waits until the output has the
    // marker and then for ready (when given, up to 90 s), ends the display
    // and waits up to 30 s for the program to end.
    Ending RunAndLoseTheDisplay(const std::vector<std::string>& words, const std::string& marker,
                                const std::function<bool()>& ready = {}) {
        VirtualDisplay display;
        EXPECT_FALSE(display.Name().empty()) << "no virtual X server started";
        if (display.Name().empty()) return {};
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            const std::string name = text.substr(0, text.find('='));
            if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "SDL_VIDEODRIVER" &&
                name != "SDL_AUDIODRIVER" && name != "XDG_DATA_HOME" && name != "XDG_STATE_HOME" &&
                name != "XDG_CONFIG_HOME" && name != "HOME")
                environment.push_back(text);
        }
        environment.push_back("DISPLAY=" + display.Name());
        environment.push_back("SDL_VIDEODRIVER=x11");
        environment.push_back("SDL_AUDIODRIVER=dummy");
        environment.push_back("HOME=" + (directory_ / "home").string());

        std::vector<std::string> arguments = {VELTOR_PROGRAM};
        arguments.insert(arguments.end(), words.begin(), words.end());
        const fs::path output = directory_ / "output.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addchdir_np(&actions, directory_.Path().c_str());
        const pid_t child = Spawn(arguments, environment, actions);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_GT(child, 0);
        if (child <= 0) return {};

        Ending ending;
        int status = 0;
        rusage usage{};
        const auto startDeadline = Clock::now() + std::chrono::seconds(90);
        bool running = false;
        while (Clock::now() < startDeadline) {
            if (wait4(child, &status, WNOHANG, &usage) == child) {
                ending.Output = Veltor::Testing::ReadFileText(output);
                ADD_FAILURE() << "the program ended before its display did\n" << ending.Output;
                return ending;
            }
            if (Veltor::Testing::ReadFileText(output).find(marker) != std::string::npos) {
                running = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (running && ready) {
            const auto readyDeadline = Clock::now() + std::chrono::seconds(90);
            while (!ready() && Clock::now() < readyDeadline) {
                if (wait4(child, &status, WNOHANG, &usage) == child) {
                    ending.Output = Veltor::Testing::ReadFileText(output);
                    ADD_FAILURE() << "the program ended before its display did\n" << ending.Output;
                    return ending;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            EXPECT_TRUE(ready()) << "the program did not get as far as the test needs in 90 s";
        }

        // The display is lost once its server has ended (End waits for that).
        display.End();
        const std::optional<std::chrono::microseconds> before = CpuTimeOf(child);
        const auto lost = Clock::now();
        // The end is what is waited for; a loaded machine may take its time
        // over the shutdown, which the CPU check below measures against.
        const auto deadline = lost + std::chrono::seconds(30);
        pid_t done = 0;
        while ((done = wait4(child, &status, WNOHANG, &usage)) == 0 && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ending.Wall = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - lost);
        if (done == 0) {
            kill(child, SIGKILL);
            wait4(child, &status, 0, &usage);
        } else {
            ending.Ended = true;
        }
        ending.Cpu = CpuTimeOf(usage) - before.value_or(std::chrono::microseconds(0));
        ending.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ending.Output = Veltor::Testing::ReadFileText(output);
        EXPECT_TRUE(running) << "the program did not get going\n" << ending.Output;
        EXPECT_TRUE(before.has_value());
        return ending;
    }

    // The last frame a watched match's recording in the folder holds so far
    // (-1: none). The recorder writes a frame's records out once the next
    // frame begins: records of a client number, a length and a packet that
    // starts with its frame.
    static int32_t RecordedFrames(const fs::path& folder) {
        int32_t last = -1;
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            if (!it->path().filename().string().starts_with(".watched.recording")) continue;
            std::string bytes;
            try {
                bytes = Veltor::Testing::ReadFileText(it->path());
            } catch (const std::exception&) {
                continue;
            }
            const auto int32At = [&bytes](std::size_t at) {
                uint32_t value = 0;
                for (std::size_t i = 0; i < 4; ++i) value |= uint32_t{static_cast<uint8_t>(bytes[at + i])} << (8 * i);
                return static_cast<int32_t>(value);
            };
            for (std::size_t at = 0; at + 8 <= bytes.size();) {
                const int32_t size = int32At(at + 4);
                if (size < 0 || at + 8 + static_cast<std::size_t>(size) > bytes.size()) break;
                if (size >= 4) last = std::max(last, int32At(at + 8));
                at += 8 + static_cast<std::size_t>(size);
            }
        }
        return last;
    }

    // Every log file of the runs, one after another.
    std::string LogText() const {
        std::string text;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory_ / "home"))
            if (entry.is_regular_file() && entry.path().extension() == ".log")
                text += Veltor::Testing::ReadFileText(entry.path());
        return text;
    }

    // What every ending on a lost display shares.
    void ExpectOrderlyEnd(const Ending& ending) {
        EXPECT_TRUE(ending.Ended) << "still running 30 s after the display went away\n" << ending.Output;
        EXPECT_EQ(ending.Status, EngineExitStatus::DisplayLost) << ending.Output;
        EXPECT_NE(ending.Output.find(LostLine), std::string::npos) << ending.Output;
        EXPECT_NE(LogText().find(LostLine), std::string::npos) << "the log does not say why the run ended";
        // The shutdown's own threads take a few hundred milliseconds of CPU
        // between them; a thread spinning on the dead connection would take a
        // whole core for the whole time on top of that.
        EXPECT_LE(ending.Cpu.count(), ending.Wall.count() + 500000)
            << "CPU time " << ending.Cpu.count() << " us in " << ending.Wall.count() << " us\n"
            << ending.Output;
    }

    Veltor::Testing::TempDirectory directory_;
    fs::path content_ = directory_ / "content" / "sample";
};

TEST_F(DisplayLossTest, TheApplicationEndsInOrderWhenItsDisplayGoesAway) {
    const Ending ending =
        RunAndLoseTheDisplay({"RetailSetup=off", "Verbose=on", "Bundle=" + content_.parent_path().string(),
                              "Documents=" + (directory_ / "home" / "documents").string()},
                             "engine running");
    ExpectOrderlyEnd(ending);
    EXPECT_EQ(ending.Output.find("engine stopped with status 0"), std::string::npos) << ending.Output;
}

TEST_F(DisplayLossTest, AWatchedMatchLeavesAReplayUpToTheFrameWhereItStopped) {
    const fs::path replay = directory_ / "watched.vreplay";
    const Ending ending = RunAndLoseTheDisplay({"BotMatch=local", "Watch=on", "Content=" + content_.string(),
                                                "GameSeed=7", "Ticks=100000", "Replay=" + replay.string()},
                                               "engine running: shell map world",
                                               // The match has played a while.
                                               [&replay] { return RecordedFrames(replay.parent_path()) >= 30; });
    ExpectOrderlyEnd(ending);
    EXPECT_NE(ending.Output.find("ended: display lost"), std::string::npos) << ending.Output;
    std::smatch ticks;
    ASSERT_TRUE(std::regex_search(ending.Output, ticks, std::regex("ticks: ([0-9]+) in"))) << ending.Output;
    const int32_t stopped = std::stoi(ticks[1].str());
    ASSERT_GT(stopped, 0) << ending.Output;
    ASSERT_TRUE(fs::is_regular_file(replay)) << ending.Output;

    auto content = std::make_shared<Common::HeadlessMatchContent>(content_, &RegisterAllTypes);
    Common::HeadlessMatchSettings settings;
    settings.ContentFolder = content_;
    settings.Mode = Common::HeadlessMatchMode::Replay;
    settings.ReplayFile = replay;
    settings.TickLimit = 100000;
    const Common::HeadlessMatchResult whole = Common::HeadlessMatchRunner(settings, content).Run();
    // The recording holds every frame the match played, and the few ahead
    // whose commands were sent already.
    EXPECT_GE(whole.Ticks, stopped);
    settings.TickLimit = stopped;
    const Common::HeadlessMatchResult upToTheStop = Common::HeadlessMatchRunner(settings, content).Run();
    EXPECT_EQ(upToTheStop.Ticks, stopped);
    EXPECT_NE(ending.Output.find(fmt::format("final hash: {:08x}\n", static_cast<uint32_t>(upToTheStop.FinalHash))),
              std::string::npos)
        << "the replay computes the world the window showed\n"
        << ending.Output;
}

} // namespace DisplayLossTests
} // namespace Veltor::iOS
