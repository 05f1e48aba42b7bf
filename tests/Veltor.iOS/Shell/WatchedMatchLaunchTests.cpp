/*
 * Tests the launch of a watched match at three levels: the parsing of its command-line words, the
 * checks that a window can be seen, and whole runs of the program as a child process. The program
 * tests work on a private copy of the sample content, read the child's exit status and printed
 * text, and compare its tick count and final hash with headless matches run inside the test
 * process. Both sides use game seed 7 and the same content folder, which is what makes the hashes
 * comparable.
 */
#include "Veltor.Game/Content/Manifest/RulesDigest.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.iOS/RegisterTypes.h"
#include "Veltor.iOS/Shell/WatchedMatchLaunch.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Veltor::iOS {
namespace WatchedMatchLaunchTests {

namespace fs = std::filesystem;
using Common::HeadlessMatchMode;

// Reduces a refusal to the name of the blamed parameter, so a table row can hold it as plain text.
// Only ArgumentError is caught; another exception type escapes and fails the test. Accepted words
// give "no error", which matches no expected name and so shows up as a mismatch.
std::string ParameterOf(const std::vector<std::string>& words) {
    try {
        (void)WatchedMatchLaunch::Parse(words);
    } catch (const ArgumentError& error) {
        return error.ParamName();
    }
    return "no error";
}

TEST(WatchedMatchWordsTest, WatchTurnsALocalMatchOrAReplayIntoAWatchedOne) {
    struct Case {
        std::vector<std::string> Words;
        bool Watched;
        HeadlessMatchMode Mode;
        // Rows that leave out the last two members expect the defaults: game speed, and waiting at
        // the end.
        int32_t Speed = 1;
        bool WaitAtEnd = true;
    };
    const Case cases[] = {
        {{"BotMatch=local", "Watch=on", "Ticks=50", "GameSeed=3"}, true, HeadlessMatchMode::Local},
        {{"Watch=true", "BotMatch=replay", "Replay=m.vreplay"}, true, HeadlessMatchMode::Replay},
        {{"BotMatch=local", "Watch=off", "Replay=m.vreplay"}, false, HeadlessMatchMode::Local},
        // A watched local match records itself when asked to.
        {{"BotMatch=local", "Watch=on", "Replay=m.vreplay"}, true, HeadlessMatchMode::Local},
        {{"BotMatch=loopback", "Reports=r"}, false, HeadlessMatchMode::Loopback},
        {{"BotMatch=local", "Speed=8", "Watch=on"}, true, HeadlessMatchMode::Local, 8},
        {{"BotMatch=replay", "Watch=on", "Replay=m.vreplay", "Speed=2"}, true, HeadlessMatchMode::Replay, 2},
        {{"BotMatch=local", "Watch=on", "WaitAtEnd=off"}, true, HeadlessMatchMode::Local, 1, false},
    };
    for (const Case& c : cases) {
        WatchedMatchLaunch::Words words = WatchedMatchLaunch::Parse(c.Words);
        // The second word serves as the label, so each row needs at least two words.
        EXPECT_EQ(words.Watched, c.Watched) << c.Words[1];
        EXPECT_EQ(words.Arguments.Settings.Mode, c.Mode) << c.Words[1];
        EXPECT_EQ(words.Speed, c.Speed) << c.Words[1];
        EXPECT_EQ(words.WaitAtEnd, c.WaitAtEnd) << c.Words[1];
    }
    // The tick limit is checked apart from the table, to show that a headless setting still gets
    // through when Watch is among the words.
    const std::vector<std::string> ticks = {"BotMatch=local", "Watch=on", "Ticks=50"};
    EXPECT_EQ(WatchedMatchLaunch::Parse(ticks).Arguments.Settings.TickLimit, 50);
}

TEST(WatchedMatchWordsTest, WordsThatCannotServeAWatchedMatchAreRefusedByName) {
    struct Case {
        std::vector<std::string> Words;
        std::string Parameter;
    };
    // The expected name is the word to blame, not simply the last one given: a loopback match with
    // Watch=on is refused for BotMatch, and Watch=on alone is refused for the BotMatch it lacks.
    const Case cases[] = {
        {{"BotMatch=local", "Watch=maybe"}, "Watch"},
        {{"BotMatch=local", "Watch=on", "Watch=off"}, "Watch"},
        {{"BotMatch=loopback", "Watch=on"}, "BotMatch"},
        {{"BotMatch=replay", "Replay=m.vreplay", "Watch=on", "Overwrite=on"}, "Overwrite"},
        {{"BotMatch=local", "Watch=on", "Reports=r"}, "Reports"},
        // The headless match's own checks hold as well.
        {{"BotMatch=local", "Watch=on", "Ticks=0"}, "Ticks"},
        {{"BotMatch=replay", "Watch=on"}, "Replay"},
        {{"Watch=on"}, "BotMatch"},
        // Only the speeds a person can follow, once, and only watched.
        {{"BotMatch=local", "Watch=on", "Speed=3"}, "Speed"},
        {{"BotMatch=local", "Watch=on", "Speed=fast"}, "Speed"},
        {{"BotMatch=local", "Watch=on", "Speed=2", "Speed=4"}, "Speed"},
        {{"BotMatch=local", "Speed=4"}, "Speed"},
        {{"BotMatch=local", "Watch=off", "Speed=4"}, "Speed"},
        {{"BotMatch=local", "Watch=on", "WaitAtEnd=later"}, "WaitAtEnd"},
        {{"BotMatch=local", "Watch=on", "WaitAtEnd=on", "WaitAtEnd=off"}, "WaitAtEnd"},
        {{"BotMatch=local", "WaitAtEnd=off"}, "WaitAtEnd"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParameterOf(c.Words), c.Parameter) << fmt::format("{}", c.Words.back());
}

// Sets the variables for the test's life (none: unset) and puts back the old values.
class ScopedEnvironment {
public:
    // Each old value is copied into a string before Put changes the variable, because the pointer
    // from getenv may not survive a setenv. A variable that was not set is saved as nullopt, which
    // keeps it apart from one set to empty text.
    explicit ScopedEnvironment(const std::map<std::string, std::optional<std::string>>& values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
            Put(name, value);
        }
    }
    // Runs on leaving the scope, also when an ASSERT returns early from the test. Variables that
    // were unset before are unset again.
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) Put(name, value);
    }
    // A copy would put the old values back a second time, possibly over values set since then.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // The last argument of setenv lets it replace an existing value; with 0 an inherited DISPLAY
    // would stay in force.
    static void Put(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(WatchedMatchDisplayTest, AWindowNeedsADisplayOrADriverAskedForByName) {
    struct Case {
        const char* Label;
        std::optional<std::string> Display;
        std::optional<std::string> Driver;
        bool Opens;
    };
    const Case cases[] = {
        {"nothing set", std::nullopt, std::nullopt, false},
        {"an unknown driver", std::nullopt, "no-such-driver", false},
        // SDL falls back to drawing off screen: nobody would see the match.
        {"a display nobody serves", ":97", std::nullopt, false},
        {"the off-screen driver by name", std::nullopt, "offscreen", true},
    };
    for (const Case& c : cases) {
        // All four variables are fixed in each case, so the tester's own session cannot decide the
        // result. XDG_RUNTIME_DIR goes as well as WAYLAND_DISPLAY, because a Wayland client
        // without a display name still looks for a default socket in that folder.
        ScopedEnvironment environment({{"DISPLAY", c.Display},
                                       {"WAYLAND_DISPLAY", std::nullopt},
                                       {"SDL_VIDEODRIVER", c.Driver},
                                       {"XDG_RUNTIME_DIR", std::nullopt}});
        std::optional<std::string> problem = WatchedMatchLaunch::DisplayProblem();
        // No value means that a window may open, hence the negation before comparing with Opens.
        EXPECT_EQ(!problem.has_value(), c.Opens) << c.Label << ": " << problem.value_or("");
        if (problem) {
            EXPECT_NE(problem->find("needs a display"), std::string::npos) << *problem;
        }
    }
}

TEST(WatchedMatchDisplayTest, AWindowOnADriverThatShowsNothingIsRefusedUnlessThatDriverWasAskedFor) {
    struct Case {
        const char* Label;
        std::optional<std::string> Driver;
        bool Shows;
    };
    const Case cases[] = {
        // What SDL falls back to when it reaches no display.
        {"fallen back to", std::nullopt, false},
        {"asked for by name", "offscreen", true},
    };
    for (const Case& c : cases) {
        ScopedEnvironment environment({{"SDL_VIDEODRIVER", c.Driver}});
        // The hint makes SDL choose the offscreen driver in both cases, so the cases differ only
        // in whether the environment asked for it. That isolates the rule under test: the same
        // driver is refused as a fallback and accepted as a request.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // The question is put while the video subsystem is up, since SDL has a current driver only
        // between init and quit.
        const std::optional<std::string> problem = WatchedMatchLaunch::WindowProblem();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Hints last for the whole process, so it is cleared before the next case or test starts
        // SDL.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        EXPECT_EQ(!problem.has_value(), c.Shows) << c.Label << ": " << problem.value_or("");
        if (problem) {
            EXPECT_NE(problem->find("offscreen driver, which shows nothing"), std::string::npos) << *problem;
        }
    }
}

// The program on a copy of the sample content with its font, its data
// folder in the test's directory, drawing off screen.
class WatchedMatchProgramTest : public ::testing::Test {
protected:
    static constexpr const char* FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // At 40 ms a tick this is 0.8 s of play at game speed.
    static constexpr int32_t Ticks = 20;
    // Short enough to play out before a delayed game end.
    static constexpr int32_t RecordedTicks = 8;

    // Each test gets its own copy of the content, so it can rewrite the manifest or the rules
    // without touching the source tree. The recursive copy puts the contents of the sample folder
    // straight into content_. Creating the fonts folder and overwriting the font work whether or
    // not the sample already has them.
    void SetUp() override {
        if (!fs::exists(FontFile)) GTEST_SKIP() << "the sample content's font is not installed";
        fs::create_directories(content_);
        fs::copy(fs::path(VELTOR_SOURCE_DIR) / "content" / "sample", content_, fs::copy_options::recursive);
        fs::create_directories(content_ / "fonts");
        fs::copy_file(FontFile, content_ / "fonts" / "DejaVuSans.ttf", fs::copy_options::overwrite_existing);
    }

    // Status is the program's exit code, or -1 when it could not be started, was ended by a signal
    // or ran past the deadline. Output holds standard output and standard error together.
    struct Run {
        int Status = -1;
        std::string Output;
    };

    // The environment is this process's, with the display variables as given.
    Run RunProgram(const std::vector<std::string>& words, std::optional<std::string> driver = "offscreen") const {
        // Variables set again below are left out here, so the child does not see two entries of
        // one name. The display variables are dropped for good: without a driver argument the
        // child has neither a display nor a driver named.
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            const std::string name = text.substr(0, text.find('='));
            if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "SDL_VIDEODRIVER" &&
                name != "SDL_AUDIODRIVER" && name != "XDG_DATA_HOME" && name != "HOME")
                environment.push_back(text);
        }
        if (driver) environment.push_back("SDL_VIDEODRIVER=" + *driver);
        environment.push_back("SDL_AUDIODRIVER=dummy");
        environment.push_back("XDG_DATA_HOME=" + data_.string());
        environment.push_back("HOME=" + (directory_ / "home").string());

        std::vector<std::string> arguments = {VELTOR_PROGRAM};
        arguments.insert(arguments.end(), words.begin(), words.end());
        // posix_spawn wants arrays of char pointers closed by a null pointer. The pointers lead
        // into the strings of arguments and environment, so neither vector may change from here
        // until the spawn.
        std::vector<char*> argv;
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);

        // Every run in a test writes to this one file; O_TRUNC below empties it first, so no text
        // of an earlier run is read back.
        const fs::path output = directory_ / "output.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The actions run in the child in the order they are added. Descriptor 1 must be open on
        // the file before it is duplicated onto 2; sharing one open file also shares the write
        // position, so the two streams do not overwrite each other.
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        // Relative paths among the words, such as gone.vreplay, are therefore looked up in the
        // test's directory and not where ctest was started.
        posix_spawn_file_actions_addchdir_np(&actions, directory_.Path().c_str());
        pid_t child = 0;
        // posix_spawn returns the error number itself instead of setting errno. On failure there
        // is no child to wait for, and the Run goes back with its status of -1.
        const int spawned = posix_spawn(&child, VELTOR_PROGRAM, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        Run run;
        if (spawned != 0) return run;
        // A run that never ends is a failure, not a hung test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        int status = 0;
        pid_t done = 0;
        // With WNOHANG, waitpid returns 0 while the child still runs, its process id once it has
        // ended and -1 on an error, so only 0 keeps the loop going.
        while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (done == 0) {
            // A child past the deadline is killed and then waited for without WNOHANG, so that it
            // does not stay behind as a zombie. The variable done remains 0, which makes the
            // status below -1.
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "the program was still running after 90 s";
        }
        // WEXITSTATUS means something only after a normal exit; a child ended by a signal gives
        // -1, which none of the expected codes 0, 1 and 2 can match.
        run.Status = done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.Output = Veltor::Testing::ReadFileText(output);
        return run;
    }

    // Plays the match in this process, as the reference for the watched runs. In Local mode the
    // replay path is the recording to write, and an empty path asks for none; in Replay mode it is
    // the recording to play. The seed must stay equal to the GameSeed=7 passed to the program, or
    // the final hashes will differ.
    Common::HeadlessMatchResult RunHeadless(HeadlessMatchMode mode, const fs::path& replay, int32_t ticks) const {
        Common::HeadlessMatchSettings settings;
        settings.ContentFolder = content_;
        settings.GameSeed = 7;
        settings.TickLimit = ticks;
        settings.Mode = mode;
        settings.ReplayFile = replay;
        auto content = std::make_shared<Common::HeadlessMatchContent>(content_, &RegisterAllTypes);
        return Common::HeadlessMatchRunner(settings, content).Run();
    }

    // The cast prints the bits of a negative hash: -1 becomes "ffffffff", where the signed value
    // would print as "-0000001". The closing newline makes the whole line match, not just its
    // beginning.
    static std::string HashText(int32_t hash) {
        return fmt::format("final hash: {:08x}\n", static_cast<uint32_t>(hash));
    }

    // The ticks the output says the match played.
    static int32_t TicksOf(const std::string& output) {
        // From "ticks: 20 in 0.81 s" this takes 20. Output without such a line gives -1, which the
        // callers' comparisons reject.
        std::smatch match;
        if (!std::regex_search(output, match, std::regex("ticks: ([0-9]+) in"))) return -1;
        return std::stoi(match[1].str());
    }

    // The seconds the output says the match took.
    static double SecondsOf(const std::string& output) {
        // The same line gives 0.81 here; -1 for a missing line falls below any pace the test asks
        // for.
        std::smatch match;
        if (!std::regex_search(output, match, std::regex("ticks: [0-9]+ in ([0-9.]+) s"))) return -1;
        return std::stod(match[1].str());
    }

    static std::vector<fs::path> FilesUnder(const fs::path& folder) {
        std::vector<fs::path> files;
        // recursive_directory_iterator throws on a folder that does not exist, and a refused run
        // may never have created its data folder, so that counts as holding no files.
        if (!fs::exists(folder)) return files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
        return files;
    }

    // Must stay ahead of the two paths below: members are initialised in the order they are
    // declared, and both are built from this one.
    Veltor::Testing::TempDirectory directory_;
    fs::path content_ = directory_ / "content" / "sample";
    fs::path data_ = directory_ / "data";
};

// The sample match may end early in the window: the objectives' delayed
// game end runs there (on the wall clock) and never in a stepped match.
// Whatever ends it, the world after the ticks it played is the headless one.
TEST_F(WatchedMatchProgramTest, ALocalMatchPlaysInTheWindowAtGameSpeedAndComputesTheHeadlessWorld) {
    const Run run = RunProgram({"BotMatch=local", "Watch=on", "WaitAtEnd=off", "Content=" + content_.string(),
                                "GameSeed=7", fmt::format("Ticks={}", Ticks)});
    EXPECT_EQ(run.Status, 0) << run.Output;
    EXPECT_NE(run.Output.find("engine running: shell map world"), std::string::npos) << run.Output;
    // Either ending is accepted, so the comparison further down relies on the ticks actually
    // played and not on the limit.
    EXPECT_TRUE(run.Output.find("ended: tick limit") != std::string::npos ||
                run.Output.find("ended: game over") != std::string::npos)
        << run.Output;
    EXPECT_NE(run.Output.find("engine stopped with status 0"), std::string::npos) << run.Output;
    const int32_t ticks = TicksOf(run.Output);
    // At least one tick is required because zero ticks would make the pace bound below 0 seconds,
    // which any run meets. For 20 ticks the bound is 20 * 0.040 * 0.5 = 0.4 s, half the nominal
    // time, which leaves room for timing noise yet rules out a match stepped at full speed.
    ASSERT_GE(ticks, 1) << run.Output;
    ASSERT_LE(ticks, Ticks) << run.Output;
    // Paced by the frame loop at 40 ms a tick, not stepped.
    EXPECT_GE(SecondsOf(run.Output), ticks * 0.040 * 0.5) << run.Output;

    // The headless match is limited to the ticks the window played, say 13 out of 20, because
    // hashes can be compared only after equally many ticks.
    const Common::HeadlessMatchResult headless = RunHeadless(HeadlessMatchMode::Local, {}, ticks);
    ASSERT_EQ(headless.Ticks, ticks);
    EXPECT_NE(run.Output.find(HashText(headless.FinalHash)), std::string::npos)
        << "the same seats and seeds give the same world\n"
        << run.Output;
}

TEST_F(WatchedMatchProgramTest, ARecordedMatchPlaysInTheWindowToItsEnd) {
    const fs::path replay = directory_ / "match.vreplay";
    ASSERT_TRUE(RunHeadless(HeadlessMatchMode::Local, replay, RecordedTicks).ReplayFile);
    // The limit of 20 ticks lies above the 8 that were recorded, so the recording's own end stops
    // this playback. Its tick count and hash are what the watched playback must reproduce.
    const Common::HeadlessMatchResult played = RunHeadless(HeadlessMatchMode::Replay, replay, Ticks);
    ASSERT_GT(played.Ticks, 0);

    const Run run = RunProgram(
        {"BotMatch=replay", "Watch=on", "WaitAtEnd=off", "Content=" + content_.string(), "Replay=" + replay.string()});
    EXPECT_EQ(run.Status, 0) << run.Output;
    EXPECT_NE(run.Output.find("ended: recording ended"), std::string::npos) << run.Output;
    EXPECT_EQ(TicksOf(run.Output), played.Ticks) << run.Output;
    EXPECT_NE(run.Output.find(HashText(played.FinalHash)), std::string::npos) << run.Output;

    // The same recording with its first sync value changed: the world that
    // plays it computes another value for that frame.
    std::string bytes = Veltor::Testing::ReadFileText(replay);
    bool tampered = false;
    // Walks the file record by record: four bytes that are passed over, a four-byte length, then
    // that many bytes of data. The walk stops after the first change, so one sync value differs
    // and the rest of the file stays as recorded.
    for (std::size_t at = 0; at + 8 <= bytes.size() && !tampered;) {
        uint32_t length = 0;
        // Reads the length with its lowest byte first, starting from the highest: 11 00 00 00 in
        // hex gives 17. The cast to uint8_t matters where char is signed, since a byte of 0x80 or
        // more would otherwise fill the upper bits with ones.
        for (std::size_t i = 4; i-- > 0;) length = (length << 8) | static_cast<uint8_t>(bytes[at + 4 + i]);
        const std::size_t data = at + 8;
        // A sync record: frame, kind 0x65, hash and mask.
        if (length == 17 && static_cast<uint8_t>(bytes[data + 4]) == 0x65) {
            // Offset 5 is the first byte of the hash, after four bytes of frame and one of kind.
            // XOR with a nonzero constant changes the byte whatever it was.
            bytes[data + 5] = static_cast<char>(bytes[data + 5] ^ 0x5A);
            tampered = true;
        }
        // The next record starts right after this one's data: a sync record at 100 has its data at
        // 108 and is followed by a record at 125.
        at = data + length;
    }
    // Without a sync record the copy would equal the original and the run below would prove
    // nothing about divergence.
    ASSERT_TRUE(tampered);
    const fs::path diverging = directory_ / "diverging.vreplay";
    Veltor::Testing::WriteFileText(diverging, bytes);
    const Run desynced = RunProgram({"BotMatch=replay", "Watch=on", "WaitAtEnd=off", "Content=" + content_.string(),
                                     "Replay=" + diverging.string()});
    // Lost synchronisation has its own exit code, apart from 0 for a finished match and 2 for a
    // refused one.
    EXPECT_EQ(desynced.Status, 1) << desynced.Output;
    EXPECT_NE(desynced.Output.find("ended: lost synchronisation"), std::string::npos) << desynced.Output;
}

// A watched match's recording carries the digest of its rules as a headless
// one does; played watched or headless, either is refused on changed rules
// before a world is built, and plays again once the rules are back.
TEST_F(WatchedMatchProgramTest, EachRecordingPlaysOnlyOnTheRulesItWasRecordedOn) {
    const std::string contentWord = "Content=" + content_.string();
    const fs::path watched = directory_ / "watched.vreplay";
    const Run recorded = RunProgram({"BotMatch=local", "Watch=on", "WaitAtEnd=off", contentWord, "GameSeed=7",
                                     fmt::format("Ticks={}", RecordedTicks), "Replay=" + watched.string()});
    ASSERT_EQ(recorded.Status, 0) << recorded.Output;
    const fs::path headless = directory_ / "headless.vreplay";
    ASSERT_TRUE(RunHeadless(HeadlessMatchMode::Local, headless, RecordedTicks).ReplayFile);

    const std::string digest = Common::HeadlessMatchContent(content_, &RegisterAllTypes).Context().RulesFilesDigest();
    // Two empty digests would compare equal and prove nothing, so an empty one stops the test
    // here.
    ASSERT_FALSE(digest.empty());
    for (const fs::path& replay : {watched, headless}) {
        // The digest is read from the information block of each file, which shows that the watched
        // and the headless recorder both stored the value computed from the content folder.
        const std::optional<ReplayInfoBlock> info = ReplayInfoBlock::TryReadFromFile(replay);
        ASSERT_TRUE(info.has_value()) << replay;
        EXPECT_EQ(RulesDigest::RecordedIn(info->Info()), digest) << replay << "\n" << info->InfoText();
    }

    const fs::path weapons = content_ / "rules" / "weapons.yaml";
    const std::string rules = Veltor::Testing::ReadFileText(weapons);
    // The added line is only a YAML comment and alters no rule, yet playback must be refused: the
    // digest follows the text of the file, not its meaning.
    Veltor::Testing::WriteFileText(weapons, rules + "\n# changed\n");
    for (const fs::path& replay : {watched, headless}) {
        const Run refused =
            RunProgram({"BotMatch=replay", "Watch=on", "WaitAtEnd=off", contentWord, "Replay=" + replay.string()});
        // A status of 2 with no "ticks:" line shows that the recording was turned down before any
        // match was reported. The headless runner reports the same refusal as an exception, as it
        // runs in this process.
        EXPECT_EQ(refused.Status, 2) << replay << "\n" << refused.Output;
        EXPECT_NE(refused.Output.find("was recorded on other rules"), std::string::npos) << refused.Output;
        EXPECT_EQ(refused.Output.find("ticks:"), std::string::npos) << refused.Output;
        EXPECT_THROW(RunHeadless(HeadlessMatchMode::Replay, replay, Ticks), InvalidDataError) << replay;
    }

    // Writing back the very text read earlier restores the digest, so the refusal depended on the
    // rules alone and left the recording usable.
    Veltor::Testing::WriteFileText(weapons, rules);
    const Run again =
        RunProgram({"BotMatch=replay", "Watch=on", "WaitAtEnd=off", contentWord, "Replay=" + watched.string()});
    EXPECT_EQ(again.Status, 0) << again.Output;
    EXPECT_NE(again.Output.find("ended: recording ended"), std::string::npos) << again.Output;
}

TEST_F(WatchedMatchProgramTest, WithoutADisplayOrWithBadWordsTheRunFailsAndWritesNothingButItsLog) {
    struct Case {
        const char* Label;
        std::vector<std::string> Words;
        std::optional<std::string> Driver;
        std::string Message;
        // Whether the engine started (the content is checked there).
        bool Started;
    };
    const std::string contentWord = "Content=" + content_.string();
    // A recording of this content, which then becomes another version of it.
    const fs::path replay = directory_ / "match.vreplay";
    // The recording has to be made before the manifest changes below, so that it carries version 1
    // while the content folder has moved on to version 2.
    ASSERT_TRUE(RunHeadless(HeadlessMatchMode::Local, replay, RecordedTicks).ReplayFile);
    const fs::path manifest = content_ / "manifest.yaml";
    std::string manifestText = Veltor::Testing::ReadFileText(manifest);
    const std::size_t version = manifestText.find("Version: 1");
    ASSERT_NE(version, std::string::npos);
    // "Version: 1" is 10 characters long, which is the length replaced. The call edits
    // manifestText in place and returns it, so the whole changed manifest is written.
    Veltor::Testing::WriteFileText(manifest, manifestText.replace(version, 10, "Version: 2"));
    const Case cases[] = {
        {"no display", {"BotMatch=local", "Watch=on", contentWord}, std::nullopt, "needs a display", false},
        {"a missing replay",
         {"BotMatch=replay", "Watch=on", contentWord, "Replay=gone.vreplay"},
         "offscreen",
         "There is no replay file",
         false},
        {"a folder without content",
         {"BotMatch=local", "Watch=on", "Content=" + directory_.Path().string()},
         "offscreen",
         "holds no manifest.yaml",
         false},
        {"a watched loopback match",
         {"BotMatch=loopback", "Watch=on", contentWord},
         "offscreen",
         "cannot be watched",
         false},
        {"an unknown map",
         {"BotMatch=local", "Watch=on", contentWord, "Map=Nowhere"},
         "offscreen",
         "no map 'Nowhere'",
         true},
        {"an unknown faction",
         {"BotMatch=local", "Watch=on", contentWord, "Faction2=teal"},
         "offscreen",
         "no faction 'teal'",
         true},
        {"a replay of other content",
         {"BotMatch=replay", "Watch=on", contentWord, "Replay=" + replay.string()},
         "offscreen",
         "was recorded with the content sample 1, not with sample 2",
         true},
    };
    for (const Case& c : cases) {
        // Clearing the data folder before each run means that files found there afterwards come
        // from this case and not from the one before.
        fs::remove_all(data_);
        const Run run = RunProgram(c.Words, c.Driver);
        EXPECT_EQ(run.Status, 2) << c.Label << "\n" << run.Output;
        EXPECT_NE(run.Output.find(c.Message), std::string::npos) << c.Label << "\n" << run.Output;
        // Separates words turned down before the engine starts from those that need the loaded
        // content to be judged, such as the name of a map or a faction.
        EXPECT_EQ(run.Output.find("engine running") != std::string::npos, c.Started) << c.Label;
        EXPECT_EQ(run.Output.find("ticks:"), std::string::npos) << c.Label << ": no match was played";
        for (const fs::path& folder : {data_, directory_ / "home"})
            for (const fs::path& file : FilesUnder(folder))
                EXPECT_TRUE(file.extension() == ".txt" || file.extension() == ".log")
                    << c.Label << " wrote " << file << " besides its logs";
        // A run refused before the engine started must leave the data folder without even a log.
        if (!c.Started) {
            EXPECT_TRUE(FilesUnder(data_).empty()) << c.Label;
        }
    }
}

} // namespace WatchedMatchLaunchTests
} // namespace Veltor::iOS
