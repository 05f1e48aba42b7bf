// What a person meets who runs veltor: for each way of running it (a bot
// match, its report, a replay file that is there already, a signal, content
// with a mistake in it, a migration), the exit status, the first line on
// stderr and the files the run leaves behind.

#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Import/ContentImporter.h"
#include "Veltor.iOS/RegisterTypes.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/LegacyArchiveWriter.h"
#include "TestSupport/Files/LegacyMapPacks.h"
#include "TestSupport/Files/TempDirectory.h"
#include "tests/Veltor.Mods.Yarv2/StorageFiles/Catalogue/CatalogueContentSet.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves the declaration of this variable to the program that uses it. RunProgram walks it
// to its closing null to build the environment of the program it starts.
extern char** environ;

namespace Veltor::iOS {
namespace ProgramRunTests {

namespace fs = std::filesystem;

// A legacy map of the second game on the sample's tile set: one cell, a
// start location, no overlays, no factors.
void WriteLegacyMap(const fs::path& path) {
    using namespace ::Veltor::Testing;
    // One tile record, then a buffer brought to exactly 15 bytes: the resize cuts what is longer
    // and fills what is shorter with zeros.
    std::vector<uint8_t> tiles = TileRecords(std::vector<TileRecord>{{1, 1, 2, 0, 0}});
    tiles.resize(11 + 4);
    // 262144 bytes of 255. The same buffer is packed twice below, as the overlays and as their
    // data, so the two sections agree that the map has none.
    const std::vector<uint8_t> noOverlays(0x40000, 255);
    WriteFileText(path, "[Basic]\nName=Isle\n[Map]\nTheater=sample\nSize=0,0,1,1\nLocalSize=0,0,1,1\n" +
                            PackSection("TilePack", LzoChunks(tiles, 64)) +
                            PackSection("OverlayPack", CommandLzChunks(noOverlays, 8192)) +
                            PackSection("OverlayDataPack", CommandLzChunks(noOverlays, 8192)) +
                            "[Waypoints]\n0=1001\n[WorldFactors]\n");
}

// An absolute path on the machine that runs the tests. SetUp skips the test where nothing is there
// and otherwise copies the font into the sample, which is stored without it.
constexpr const char* FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// What RunProgram hands back. Status keeps its -1 if the program could not be started or had to be
// killed at the deadline, so neither can pass for an expected exit status.
struct ProgramRun {
    // The exit status, or 128 + the signal that ended the program.
    int Status = -1;
    // Both texts are read once the program has ended, so they are whole. A test that needs the
    // output earlier reads the file passed to its whileRunning function.
    std::string Output;
    std::string Errors;

    // Without a line break, find gives npos and the whole text is the first line; empty errors
    // give an empty line.
    std::string FirstErrorLine() const { return Errors.substr(0, Errors.find('\n')); }
};

// The files under the folder, relative to it, in name order.
std::vector<std::string> FilesUnder(const fs::path& folder) {
    std::vector<std::string> files;
    // A folder that does not exist counts as one without files, since the iterator below would
    // throw on it. The crash report checks rely on this: a run without a crash need not have made
    // the folder.
    if (!fs::exists(folder)) return files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).string());
    // Directory iteration has no defined order. The sort lets a test compare the result with a
    // written list, which must then be in sorted order itself.
    std::sort(files.begin(), files.end());
    return files;
}

// The ticks a run's result says it played (-1: none said).
int32_t TicksOf(const std::string& output) {
    // The label is 7 characters long, so in "ticks: 300 in" the number is read from offset 7 and
    // atoi stops at the blank, giving 300.
    const std::size_t at = output.find("ticks: ");
    if (at == std::string::npos) return -1;
    return std::atoi(output.c_str() + at + 7);
}

// Replaces the first occurrence only, so the text searched for must be long enough to hit the
// intended line. The assertion leaves this function alone: the file stays as it was, the test is
// marked failed, but its caller goes on.
void ReplaceInFile(const fs::path& file, std::string_view from, std::string_view to) {
    std::string text = Veltor::Testing::ReadFileText(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    text.replace(at, from.size(), to);
    // The stream is a temporary, closed at the end of this statement, so a program started next
    // reads the new text in full.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The program in a folder of its own, with a copy of the sample content
// (and its font) as its bundle, its user folders there too, drawing off
// screen.
class ProgramRunTest : public ::testing::Test {
public:
    // Runs before each test, and again from tests that need a fresh sample for every round. Those
    // must remove Bundle() first: the recursive copy has no overwrite option and throws on a file
    // that exists already.
    void SetUp() override {
        if (!fs::exists(FontFile)) GTEST_SKIP() << "the sample content's font is not installed";
        fs::create_directories(Sample());
        fs::copy(fs::path(VELTOR_SOURCE_DIR) / "content" / "sample", Sample(), fs::copy_options::recursive);
        fs::create_directories(Sample() / "fonts");
        // Overwriting is allowed here, unlike in the copy above, so a font of this name that came
        // with the sample is no error.
        fs::copy_file(FontFile, Sample() / "fonts" / "DejaVuSans.ttf", fs::copy_options::overwrite_existing);
    }

    // The parent of the package folder. The tests pass this one as Bundle=, where the program
    // finds the package inside it, and Sample() as Content=, which names the package itself.
    fs::path Bundle() const { return directory_ / "bundle"; }
    fs::path Sample() const { return Bundle() / "sample"; }
    fs::path Home() const { return directory_ / "home"; }
    fs::path Work() const { return directory_ / "work"; }

    // Runs the program in Work(); whileRunning is called with its process
    // once it started (to signal it).
    ProgramRun RunProgram(const std::vector<std::string>& words,
                          const std::function<void(pid_t, const fs::path& output)>& whileRunning = {},
                          const std::string& videoDriver = "offscreen") const {
        // The caller's environment without what would tie the run to the desktop or to the user's
        // own folders. These names are dropped before the new values are added, because two
        // entries of one name leave it open which one the program sees.
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            const std::string name = text.substr(0, text.find('='));
            if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "SDL_VIDEODRIVER" &&
                name != "SDL_AUDIODRIVER" && name != "HOME" && !name.starts_with("XDG_"))
                environment.push_back(text);
        }
        environment.push_back("SDL_VIDEODRIVER=" + videoDriver);
        // Sound is sent to SDL's dummy driver in every run; only the video driver can be chosen by
        // the caller.
        environment.push_back("SDL_AUDIODRIVER=dummy");
        environment.push_back("HOME=" + Home().string());
        // Empty except during RunWithFileLayer, which fills it for a single run.
        environment.insert(environment.end(), extraEnvironment_.begin(), extraEnvironment_.end());

        // By convention the first argument is the program's own path; the words of the test follow
        // it.
        std::vector<std::string> arguments = {VELTOR_PROGRAM};
        arguments.insert(arguments.end(), words.begin(), words.end());
        // These pointers lead into the strings of arguments, and those of envp into environment.
        // Neither vector may change from here until the program is started, and each array has to
        // end in a null pointer.
        std::vector<char*> argv;
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);

        // The folder must exist before the start: the change of directory below would otherwise
        // fail, and the start with it. Tests that removed Work() therefore need not make it again
        // unless they put files there themselves.
        fs::create_directories(Work());
        // Both files lie beside Work(), not in it, so that FilesUnder(Work()) lists only what the
        // program left there.
        const fs::path output = directory_ / "stdout.txt";
        const fs::path errors = directory_ / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Files rather than pipes: a whileRunning function can read them over and over while the
        // program writes, and no full pipe can block the program. O_TRUNC makes each run start
        // with empty texts although the names are reused.
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Lets relative names in the words, such as Replay=m.vreplay, land in Work(). The suffix
        // np marks the call as an extension that not every platform has.
        posix_spawn_file_actions_addchdir_np(&actions, Work().c_str());
        pid_t child = 0;
        // posix_spawn returns its error number instead of setting errno, so zero alone means that
        // there is a process to wait for.
        const int spawned = posix_spawn(&child, VELTOR_PROGRAM, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ProgramRun run;
        if (spawned != 0) return run;
        // Runs to its end before the deadline below is set, so its own waiting is not taken from
        // the 90 s. The program has not been waited for yet, so its process number stays valid for
        // kill even if it has already ended. If an assertion in the function fails, only the
        // function is left and the program is still waited for here.
        if (whileRunning) whileRunning(child, output);
        // A run that never ends is a failure, not a hung test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        int status = 0;
        pid_t done = 0;
        // With WNOHANG the call gives 0 while the program runs, its process number once it has
        // ended and -1 on an error. The loop goes on only for 0.
        while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (done == 0) {
            // SIGKILL cannot be caught, so the blocking wait after it comes back and no zombie is
            // left. Its result is not put into done, which stays 0: Status remains -1 and a
            // timeout is not mistaken for the 137 that the kill tests expect.
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "the program was still running after 90 s";
        }
        // A program that catches SIGTERM and exits with 143 gives the same Status as one that the
        // signal ended, as 128 + 15 is 143 too.
        if (done > 0 && WIFEXITED(status)) run.Status = WEXITSTATUS(status);
        if (done > 0 && WIFSIGNALED(status)) run.Status = 128 + WTERMSIG(status);
        run.Output = Veltor::Testing::ReadFileText(output);
        run.Errors = Veltor::Testing::ReadFileText(errors);
        return run;
    }

    // Whether a log file the program wrote under its home holds the text.
    bool LogsHold(std::string_view text) const {
        // The error code forms are needed because the program is creating and removing files
        // during the walk. A home folder that does not exist yet, or a folder that vanishes, ends
        // the walk with false instead of an exception, and the caller simply asks again.
        std::error_code error;
        for (fs::recursive_directory_iterator it(Home(), error), end; !error && it != end; it.increment(error))
            if (it->path().extension() == ".log") try {
                    if (Veltor::Testing::ReadFileText(it->path()).find(text) != std::string::npos) return true;
                } catch (const std::exception&) {
                    // removed while it was looked at: the next look decides
                }
        return false;
    }

    // A game set-up of the sample's first map with one idle person in it
    // (the other seat empty): its match runs until the tick limit.
    fs::path IdleSetup() const {
        // Starts from the session that the headless runner would plan for the sample itself and
        // then takes players out, so that the rest of the set-up fits the map.
        Common::HeadlessMatchSettings settings;
        settings.ContentFolder = Sample();
        Common::HeadlessMatchContent content(Sample(), &RegisterAllTypes);
        SessionInfo session = Common::HeadlessMatchRunner::PlanLocalSession(content.Context(), settings, 1);
        // Clients without a slot go first, so that the one kept by the resize is a client that
        // sits in a slot.
        std::erase_if(session.Clients, [](const SessionClient& client) { return !client.Slot; });
        session.Clients.resize(1);
        // Without its bot the client is a person, and as nobody is at the controls it gives no
        // orders.
        session.Clients.front().Bot.reset();
        // Kept outside Work(), because the signal test empties that folder before each round and
        // uses the same set-up again.
        const fs::path file = directory_ / "idle.setup";
        std::ofstream(file, std::ios::binary) << session.Serialize();
        return file;
    }

    // Runs the program with the test file layer preloaded (see
    // tests/FileLayerShim): its calls recorded in log, stopped before the
    // stop-th call (0: never), renames to and removals of paths that hold
    // fail failing (empty: none).
    ProgramRun RunWithFileLayer(const std::vector<std::string>& words, const fs::path& log, long stop = 0,
                                const std::string& fail = {}) {
        // The address sanitizer refuses to start when another library is loaded ahead of its
        // runtime, which is just what LD_PRELOAD does. The option turns that check off for builds
        // that use it.
        extraEnvironment_ = {std::string("LD_PRELOAD=") + VELTOR_TEST_FILE_LAYER,
                             "ASAN_OPTIONS=verify_asan_link_order=0", "VELTOR_FILE_LAYER_LOG=" + log.string()};
        // Calls are counted from 1, so 0 is free to mean a run that is only recorded; the variable
        // is then not set at all.
        if (stop > 0) extraEnvironment_.push_back("VELTOR_FILE_LAYER_STOP=" + std::to_string(stop));
        if (!fail.empty()) extraEnvironment_.push_back("VELTOR_FILE_LAYER_FAIL=" + fail);
        ProgramRun run = RunProgram(words);
        // Has to be emptied before the next run: the tests follow a stopped or failing run with a
        // plain RunProgram that must get through without the layer.
        extraEnvironment_.clear();
        return run;
    }

    // Parent of the bundle, home and work folders. Files that a test must not find in Work(), such
    // as call logs, the idle set-up and copies of a store, are put directly into it.
    Veltor::Testing::TempDirectory directory_;
    std::vector<std::string> extraEnvironment_;
};

// One table row is one way of running the program. Every row is checked in full: status, first
// error line, output, files left in Work() and crash reports, so a row that leaves a list empty
// says that nothing is expected there or, for the output, that nothing is asked of it.
TEST_F(ProgramRunTest, EachWayOfRunningSaysWhatHappenedAndLeavesOnlyItsFiles) {
    struct Case {
        const char* Label;
        // Changes to the sample content and the work folder before the run.
        std::function<void(ProgramRunTest&)> Prepare;
        // The command line after the program's name. File names without a folder are relative to
        // Work().
        std::vector<std::string> Words;
        int Status;
        // Text the first line of stderr holds (empty: no stderr at all).
        std::vector<std::string> FirstErrorLine;
        // Text stdout holds.
        std::vector<std::string> Output;
        // The files the work folder holds afterwards.
        std::vector<std::string> WorkFiles;
        // Whether the run leaves a crash report.
        bool Crash = false;
        // The last two fields have defaults that most rows use. As the rows are filled by
        // position, a row that sets the driver has to write out Crash before it.
        std::string VideoDriver = "offscreen";
    };
    // Built once for all rows. The text stays right although the sample is removed and copied anew
    // for each case, since the path does not change.
    const std::string content = "Content=" + Sample().string();
    const std::string bundle = "Bundle=" + Bundle().string();
    const Case cases[] = {
        {"a bot match to its tick limit",
         {},
         {"BotMatch=local", content, "Ticks=300", "Replay=m.vreplay", "Report=result.json"},
         0,
         {},
         {"map: Duel (", "Bot 1: undecided at the tick limit; slot Multi0, faction ", "Bot 2: undecided at the",
          "ticks: 300 in ", "(match time 0:12)", "ended: tick limit"},
         {"m.vreplay", "result.json"}},
        {"a replay file that is there already",
         [](ProgramRunTest& t) { std::ofstream(t.Work() / "m.vreplay") << "kept"; },
         {"BotMatch=local", content, "Ticks=300", "Replay=m.vreplay"},
         2,
         {"The replay file m.vreplay exists already", "Overwrite=on"},
         {"Headless match"},
         {"m.vreplay"}},
        {"a value of the weapon rules that is no number",
         [](ProgramRunTest& t) {
             ReplaceInFile(t.Sample() / "rules" / "weapons.yaml", "Range: 4096", "Range: fourthousand");
         },
         {bundle, "RunSeconds=5"},
         2,
         {"veltor: rules/weapons.yaml:5: Invalid value 'fourthousand' for field 'Range'"},
         {},
         {}},
        {"a granted flag name that no condition can read",
         [](ProgramRunTest& t) {
             ReplaceInFile(t.Sample() / "rules" / "player.yaml", "FlagName: normal", "FlagName: normal-bot");
         },
         {bundle, "RunSeconds=5"},
         2,
         {"The flag name 'normal-bot' of 'FlagName' holds '-'", "(rules/player.yaml:43)"},
         {},
         {}},
        {"a misspelt key of a field read by hand that loading needs",
         [](ProgramRunTest& t) {
             // Status 2 and a warning together: the misspelt key is only warned about, and that
             // warning comes first on stderr, but loading cannot do without the field and ends the
             // run. The same sort of slip in a field that is not needed ends with status 0 in the
             // next test.
             ReplaceInFile(t.Sample() / "rules" / "structures.yaml", "CellPattern: xx xx", "CellPatern: xx xx");
         },
         {bundle, "RunSeconds=5"},
         2,
         {"veltor: warning: rules/structures.yaml:85: 'CellPatern' is not a field of FootprintComponentConfig; the "
          "nearest known field is 'CellPattern'."},
         {},
         {}},
        {"a map's size that is no number",
         [](ProgramRunTest& t) {
             // The error quotes the part that is wrong, 'forty', and not the whole value with its
             // good first half.
             ReplaceInFile(t.Sample() / "maps" / "duel" / "map.txt", "Size: 48,48", "Size: 48,forty");
         },
         {"BotMatch=local", content},
         2,
         {"map.txt:17: Field 'Size': 'forty'"},
         {},
         {}},
        {"a manifest cut short",
         [](ProgramRunTest& t) {
             // The text has to be read before the stream is opened, as opening with trunc empties
             // the file. The cut leaves everything before "FileList12" and puts a lone "F" there,
             // which is the section name that the message must quote.
             const std::string text = Veltor::Testing::ReadFileText(t.Sample() / "manifest.yaml");
             std::ofstream(t.Sample() / "manifest.yaml", std::ios::trunc)
                 << text.substr(0, text.find("FileList12")) << "F";
         },
         {bundle, "RunSeconds=5"},
         2,
         {"veltor: manifest.yaml: the manifest section 'F' names no content section class"},
         {},
         {}},
        {"an image deleted",
         [](ProgramRunTest& t) { fs::remove(t.Sample() / "images" / "ore.png"); },
         {"BotMatch=local", content},
         2,
         {"veltor: The sequences name sprite files the content lacks:", "images/ore.png",
          "(at sequences/world.yaml:6)"},
         {},
         {}},
        {"a zipped map that is damaged",
         [](ProgramRunTest& t) {
             // The first map, zipped and cut in half: the shell map is all
             // that is left, and the damage is what to say.
             const fs::path maps = t.Sample() / "maps";
             fs::remove_all(maps / "duel");
             // Four bytes that begin a zip entry and 64 of filler: the file looks like a zip from
             // its first bytes but has no directory at its end. The explicit length 4 takes just
             // the signature.
             std::ofstream(maps / "duel.zip", std::ios::binary) << std::string("PK\x03\x04", 4) << std::string(64, 'x');
         },
         {"BotMatch=local", content},
         2,
         {"veltor: The map duel.zip in ", "cannot be read", "(the map left to play, Shell, has 0 playable players"},
         {},
         {}},
        {"a broken line of a message file",
         [](ProgramRunTest& t) {
             // A placeable that is opened and not closed is a syntax error in a Fluent file.
             // Unlike the broken rules above it costs only a warning, and the program runs its
             // second and ends with 0.
             std::ofstream(t.Sample() / "messages" / "sample.ftl", std::ios::app) << "broken = {\n";
         },
         {bundle, "RunSeconds=1"},
         0,
         {"veltor: warning: ", "sample.ftl:"},
         {},
         {}},
        {"a video driver that cannot draw",
         {},
         {bundle, "RunSeconds=5"},
         2,
         {"veltor: SDL_VIDEODRIVER=dummy cannot serve the engine", "SDL_VIDEODRIVER=offscreen"},
         {},
         {},
         false,
         "dummy"},
        {"a watched match on a video driver that cannot draw",
         {},
         {"BotMatch=local", "Watch=on", content},
         2,
         {"SDL_VIDEODRIVER=dummy cannot serve the engine"},
         {},
         {},
         false,
         "dummy"},
        {"a package folder renamed",
         [](ProgramRunTest& t) { fs::rename(t.Sample(), t.Bundle() / "sample2"); },
         {bundle, "RunSeconds=5"},
         2,
         {"The content package 'sample' is not installed", "hold sample2 (", "bundle/sample2)"},
         {},
         {}},
        {"no map to show behind the menus",
         [](ProgramRunTest& t) { fs::remove_all(t.Sample() / "maps"); },
         {bundle, "RunSeconds=5"},
         2,
         {"The content sample (", "sample/manifest.yaml): "},
         {},
         {}},
        {"a migration of the content", {}, {"Migrate=rules-1", content}, 0, {}, {"48 rules ran; 0 files written."}, {}},
        {"a migration by a name that picks no rules",
         {},
         {"Migrate=nothing", content},
         1,
         {},
         {"No migration rule or path is named 'nothing' (the paths: rules-1, rules-2, rules-3)."},
         {}},
        {"an import of a legacy map of the second game",
         [](ProgramRunTest& t) { WriteLegacyMap(t.Work() / "isle.map"); },
         {"ImportLegacyMap=isle.map", content},
         0,
         {},
         {"isle.zip written."},
         {"isle.map", "isle.zip"}},
        {"an import that would replace a package",
         [](ProgramRunTest& t) {
             WriteLegacyMap(t.Work() / "isle.map");
             // The package is there before the import starts. The refusal is expected on stdout
             // with status 1, and stderr must stay empty; that differs from the rows with status
             // 2, which report on stderr.
             Veltor::Testing::WriteFileText(t.Work() / "isle.zip", "old");
         },
         {"ImportLegacyMap=isle.map", content},
         1,
         {},
         {"isle.zip exists; add --overwrite to replace it."},
         {"isle.map", "isle.zip"}},
        {"a migration of a map that is not there",
         {},
         {"Migrate=rules-1", content, "MigrateMap=nowhere"},
         2,
         {"veltor: No map package opens at", "nowhere"},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        // Has to come before SetUp, whose copy does not accept files that exist. It also takes
        // away what a case left beside the sample, such as the renamed package.
        fs::remove_all(Bundle());
        SetUp();
        fs::remove_all(Work());
        // Crash reports and logs of the case before would otherwise count for this one.
        fs::remove_all(Home());
        // Made here and not left to RunProgram, because some of the Prepare functions write into
        // it.
        fs::create_directories(Work());
        if (c.Prepare) c.Prepare(*this);
        const ProgramRun run = RunProgram(c.Words, {}, c.VideoDriver);
        EXPECT_EQ(run.Status, c.Status) << run.Output << run.Errors;
        // An empty list is a demand, not a gap: the run must then print nothing at all on stderr.
        if (c.FirstErrorLine.empty()) {
            EXPECT_EQ(run.Errors, "");
        }
        // Several texts of one row may stand anywhere in the first line, in any order. This leaves
        // out the parts that vary, such as the path of the temporary folder.
        for (const std::string& text : c.FirstErrorLine)
            EXPECT_NE(run.FirstErrorLine().find(text), std::string::npos) << run.Errors;
        for (const std::string& text : c.Output) EXPECT_NE(run.Output.find(text), std::string::npos) << run.Output;
        // Compared as a whole, so a file too many fails as much as one too few.
        EXPECT_EQ(FilesUnder(Work()), c.WorkFiles);
        // The reports are looked for in the default place under the home folder. That is where
        // they go because RunProgram replaces HOME and drops the XDG_ variables that could point
        // elsewhere.
        EXPECT_EQ(!FilesUnder(Home() / ".local" / "state" / "veltor" / "Crashes").empty(), c.Crash);
    }
}

// A content author's typo in the rules changes nothing the game does: the
// program starts as before and says once where the line is and which field
// was meant.
TEST_F(ProgramRunTest, ARulesLineNoFieldReadsIsToldOnceWithTheFieldMeant) {
    struct Case {
        const char* Label;
        const char* File;
        const char* From;
        const char* Line;
        // Compared with the whole of stderr below, so a row can hold only one text, the full line
        // without its line break.
        std::vector<std::string> Warning;
    };
    // The numbers in the warnings are lines of the changed file. In the last row a line is added
    // after "Beach: 80", so the warning's 63 is one more than the line of that entry in the
    // sample.
    const Case cases[] = {
        {"a misspelt field",
         "units.yaml",
         "Speed: 96",
         "Sped: 96",
         {"veltor: warning: rules/units.yaml:23: 'Sped' is not a field of GroundMoverConfig; the nearest known field "
          "is 'Speed'."}},
        {"a line without its colon",
         "units.yaml",
         "Speed: 96",
         "Speed 96",
         {"veltor: warning: rules/units.yaml:23: 'Speed 96' is not a field of GroundMoverConfig (is its ':' "
          "missing?); the nearest known field is 'Speed'."}},
        // Fields read by hand: a hit shape's kind and its own fields, a
        // terrain's speed entry.
        {"a misspelt hit shape kind",
         "units.yaml",
         "Type: Circle",
         "Tpye: Circle",
         {"veltor: warning: rules/units.yaml:14: 'Tpye' is not a field of HitShapeComponentConfig; the nearest known "
          "field is 'Type'."}},
        {"a misspelt field of a hit shape",
         "units.yaml",
         "Radius: 384",
         "Radus: 384",
         {"veltor: warning: rules/units.yaml:15: 'Radus' is not a field of HitShapeCircle; the nearest known field is "
          "'Radius'."}},
        {"a misspelt field of a terrain's speed",
         "world.yaml",
         "Beach: 80",
         "Beach: 80\n\t\t\t\tPathngCost: 90",
         {"veltor: warning: rules/world.yaml:63: 'PathngCost' is not a field of the TerrainSpeeds of terrain 'Beach'; "
          "the nearest known field is 'PathingCost'."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        fs::remove_all(Bundle());
        SetUp();
        fs::remove_all(Work());
        fs::remove_all(Home());
        // Only after SetUp, which has just put an unchanged sample in place; each row thus shows
        // its own mistake and not those of the rows before.
        ReplaceInFile(Sample() / "rules" / c.File, c.From, c.Line);
        const ProgramRun run = RunProgram({"Bundle=" + Bundle().string(), "RunSeconds=5"});
        EXPECT_EQ(run.Status, 0) << run.Output << run.Errors;
        // Equality with the whole text is what shows that the warning was given once: a second
        // copy, or any other line, would make stderr longer.
        for (const std::string& text : c.Warning) EXPECT_EQ(run.Errors, text + "\n");
    }
}

// The two main archives of a legacy content selection: the first holds
// every required entry (those that are archives as small archives).
void WriteLegacyContentSelection(const fs::path& folder, const std::string& snow = "snow") {
    using namespace ::Veltor::Testing;
    std::vector<LegacyArchiveFile> entries;
    for (const std::string_view name : Yarv2::ContentImporter::RequiredEntryNames) {
        // Entries that the importer opens as archives need bytes that parse as one, so they get a
        // small archive with a single file. The others get their own name as content, which makes
        // each of them different.
        const bool archive = std::find(Yarv2::ContentImporter::ArchiveEntryNames.begin(),
                                       Yarv2::ContentImporter::ArchiveEntryNames.end(),
                                       name) != Yarv2::ContentImporter::ArchiveEntryNames.end();
        entries.push_back({std::string(name),
                           archive ? WriteLegacyArchive(LegacyArchiveLayout::Old, {{"names.txt", LegacyBytes("n")}})
                                   : LegacyBytes(std::string(name))});
    }
    // Opens files in a folder that must exist already, since a stream creates no folders; the
    // tests make it first.
    const auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    write("head", WriteLegacyArchive(LegacyArchiveLayout::NewPlain, entries));
    // The only place where the parameter counts. Two selections written with different texts have
    // the same head and differ in the tail alone, which is enough to tell old content from new.
    write("tail", WriteLegacyArchive(LegacyArchiveLayout::NewPlain, {{"snow.dat", LegacyBytes(snow)}}));
}

// Four imports into the same store, in an order that matters: the refused one must find the store
// empty, and the one with a file that is not there must find the content that the second
// installed.
TEST_F(ProgramRunTest, ALegacyContentImportInstallsTheSelectionOrSaysWhyNot) {
    fs::remove_all(Work());
    fs::create_directories(Work());
    WriteLegacyContentSelection(Work());
    // The full check knows no content yet: nothing is installed.
    const ProgramRun refused = RunProgram({"ImportLegacyContent=store", "File=head", "File=tail"});
    EXPECT_EQ(refused.Status, 1) << refused.Output << refused.Errors;
    EXPECT_NE(refused.Output.find("Not installed (kind 5)"), std::string::npos) << refused.Output;
    // A refused import leaves no half-made content folder behind.
    EXPECT_FALSE(fs::exists(Work() / "store/content"));

    const ProgramRun run = RunProgram({"ImportLegacyContent=store", "File=head", "File=tail", "FullCheck=off"});
    EXPECT_EQ(run.Status, 0) << run.Output << run.Errors;
    EXPECT_EQ(run.Errors, "");
    EXPECT_NE(run.Output.find("Installed into store."), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("head "), std::string::npos) << run.Output;
    // The selection consists of head and tail only, so rules.dat can be here only if the import
    // took it out of an archive. The archive itself is kept next to it.
    EXPECT_TRUE(fs::exists(Work() / "store/content/rules.dat"));
    EXPECT_TRUE(fs::exists(Work() / "store/content/head"));

    const ProgramRun missing = RunProgram({"ImportLegacyContent=store", "File=gone", "FullCheck=off"});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_NE(missing.Output.find("Not installed (kind 7)"), std::string::npos) << missing.Output;
    // The failed import has not touched what was installed before.
    EXPECT_TRUE(fs::exists(Work() / "store/content/rules.dat"));
    // A word with a value that is not understood ends with status 2 and a line on stderr. An
    // import that was understood but could not be done ends with 1 and says so on stdout.
    const ProgramRun bad = RunProgram({"ImportLegacyContent=store", "FullCheck=maybe", "File=head"});
    EXPECT_EQ(bad.Status, 2);
    EXPECT_NE(bad.FirstErrorLine().find("FullCheck="), std::string::npos) << bad.Errors;
}

TEST_F(ProgramRunTest, TheReportHoldsTheResultForScripts) {
    // No Ticks= here: the match has to run until it is decided, or there would be no winner to
    // report.
    const ProgramRun run =
        RunProgram({"BotMatch=local", "Content=" + Sample().string(), "GameSeed=1", "Report=result.json"});
    ASSERT_EQ(run.Status, 0) << run.Errors;
    const nlohmann::json report = nlohmann::json::parse(Veltor::Testing::ReadFileText(Work() / "result.json"));
    EXPECT_EQ(report["map"]["title"], "Duel");
    ASSERT_EQ(report["bots"].size(), 2u);
    // The sample match of seed 1 has a winner.
    std::vector<std::string> results;
    for (const auto& bot : report["bots"]) {
        results.push_back(bot["result"]);
        EXPECT_NE(bot["faction"], "Random") << "the faction played, not the choice";
        // The same name, result and slot must stand in the text meant for people, so the two forms
        // of the result cannot drift apart unnoticed.
        EXPECT_NE(run.Output.find(fmt::format("{}: {}; slot {}", bot["name"].get<std::string>(),
                                              bot["result"].get<std::string>(), bot["slot"].get<std::string>())),
                  std::string::npos)
            << run.Output;
    }
    // Sorted because the test does not care which of the two bots wins, only that there is one
    // winner and one loser.
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results, (std::vector<std::string>{"lost", "won"}));
    EXPECT_NE(run.Output.find(fmt::format("final hash: {}\n", report["finalHash"].get<std::string>())),
              std::string::npos);
    EXPECT_NE(run.Output.find(fmt::format("ticks: {} in", report["ticks"].get<int>())), std::string::npos);
}

// A loopback match plays the same commands as a local one, and its result
// says the same hashes.
TEST_F(ProgramRunTest, ALoopbackMatchGivesTheLocalMatchsHashes) {
    // Cuts out the text from "final hash: " up to the first "replay" in the output. If the output
    // has no hash, substr throws and the test fails rather than comparing two empty texts.
    auto hashes = [](const std::string& output) {
        return output.substr(output.find("final hash: "), output.find("replay") - output.find("final hash: "));
    };
    // Seed, content and tick limit are the same in both runs; the kind of match is the only
    // difference, so it alone could explain different hashes.
    const ProgramRun local = RunProgram({"BotMatch=local", "Content=" + Sample().string(), "GameSeed=2", "Ticks=2000"});
    const ProgramRun loopback =
        RunProgram({"BotMatch=loopback", "Content=" + Sample().string(), "GameSeed=2", "Ticks=2000"});
    ASSERT_EQ(local.Status, 0) << local.Errors;
    ASSERT_EQ(loopback.Status, 0) << loopback.Errors;
    EXPECT_EQ(hashes(local.Output), hashes(loopback.Output));
}

// A replay recorded on other rules would desync at some frame: it is
// refused before it plays, and plays again once the rules are back.
// A loopback match whose clients part ends with its desync report and
// status 1, not with an exception: the sample's world runs a map script that
// pays whoever this machine's world is viewed through, and each loopback
// client views the match as another bot.
TEST_F(ProgramRunTest, ALoopbackMatchThatLosesSyncEndsWithItsDesyncReportAndStatus1) {
    // The new line goes directly below the component's name, one tab deeper, and so becomes a
    // field of it. As these are the rules of the sample's world and not of one map, the script is
    // then written into every map's folder.
    ReplaceInFile(Sample() / "rules" / "world.yaml", "\tScriptComponent:\n",
                  "\tScriptComponent:\n\t\tScripts: viewer.lua\n");
    for (const fs::directory_entry& map : fs::directory_iterator(Sample() / "maps"))
        Veltor::Testing::WriteFileText(map.path() / "viewer.lua",
                                       "function Tick()\n"
                                       "  local player = Participant.ParticipantByName('Multi0')\n"
                                       "  if player.IsViewedParticipant then player.Cash = player.Cash + 1 end\n"
                                       "end\n");
    // The last check goes through all files in Work(), so nothing from before may be there.
    fs::remove_all(Work());
    const ProgramRun run = RunProgram({"BotMatch=loopback", "Content=" + Sample().string(), "GameSeed=3", "Ticks=600",
                                       "Reports=reports", "Report=result.json"});
    EXPECT_EQ(run.Status, 1) << run.Output << run.Errors;
    const std::string said = "veltor: the match lost its synchronisation in frame ";
    ASSERT_TRUE(run.Errors.starts_with(said)) << run.Errors;
    // atoi stops at the first character that is no digit, so the number is read without knowing
    // what follows it. A text without a number gives 0, which the next line rejects.
    const int frame = std::atoi(run.Errors.c_str() + said.size());
    EXPECT_GT(frame, 0) << run.Errors;
    const std::string reportSaid = "; report: ";
    const std::size_t at = run.Errors.find(reportSaid);
    ASSERT_NE(at, std::string::npos) << run.Errors;
    // What follows the label up to the end of the first line is the report's path, relative to
    // Work() because Reports= was given a relative folder. The offset was found in the whole text
    // but is used on its first line, and the check after it makes sure that there is no second
    // line.
    const std::string report = run.FirstErrorLine().substr(at + reportSaid.size());
    EXPECT_EQ(run.Errors, run.FirstErrorLine() + "\n");
    // Whichever client saw it first wrote its report; the other may have too.
    EXPECT_TRUE(report.starts_with(fmt::format("reports/frame{}-desync-", frame))) << report;
    const std::string text = Veltor::Testing::ReadFileText(Work() / report);
    EXPECT_NE(text.find(fmt::format("Frame: {}\n", frame)), std::string::npos) << text;
    // The script changes nothing but a player's cash, so the report must show that value for a
    // reader to find where the clients parted.
    EXPECT_NE(text.find("cash = "), std::string::npos) << text;
    for (const std::string& file : FilesUnder(Work()))
        EXPECT_TRUE(file == "result.json" || (file.starts_with("reports/frame") && file.ends_with(".log"))) << file;
    const nlohmann::json result = nlohmann::json::parse(Veltor::Testing::ReadFileText(Work() / "result.json"));
    // Losing sync does not keep the result from being written, and the frame in it is the one
    // named on stderr.
    EXPECT_EQ(result.value("desyncFrame", -1), frame);
    EXPECT_TRUE(FilesUnder(Home() / ".local" / "state" / "veltor" / "Crashes").empty());
}

TEST_F(ProgramRunTest, AReplayIsPlayedOnlyOnTheRulesItWasRecordedOn) {
    const std::string content = "Content=" + Sample().string();
    ASSERT_EQ(RunProgram({"BotMatch=local", content, "Ticks=100", "Replay=m.vreplay"}).Status, 0);
    const fs::path weapons = Sample() / "rules" / "weapons.yaml";
    // Kept before the change, so that the very same bytes can be written back for the second
    // replay.
    const std::string rules = Veltor::Testing::ReadFileText(weapons);
    // One unit more is enough: the rules as a whole must match, however small the difference.
    ReplaceInFile(weapons, "Range: 4096", "Range: 4097");
    const ProgramRun changed = RunProgram({"BotMatch=replay", content, "Replay=m.vreplay"});
    EXPECT_EQ(changed.Status, 2) << changed.Output << changed.Errors;
    EXPECT_NE(changed.FirstErrorLine().find("was recorded on other rules"), std::string::npos) << changed.Errors;
    // A replay that had started would end with a line of its ticks; without one, the refusal came
    // before any play.
    EXPECT_EQ(changed.Output.find("ticks:"), std::string::npos) << changed.Output;

    std::ofstream(weapons, std::ios::binary | std::ios::trunc) << rules;
    const ProgramRun same = RunProgram({"BotMatch=replay", content, "Replay=m.vreplay"});
    EXPECT_EQ(same.Status, 0) << same.Errors;
    EXPECT_NE(same.Output.find("ended: recording ended"), std::string::npos) << same.Output;
}

TEST_F(ProgramRunTest, ASignalStopsAHeadlessMatchAtTheNextTickWithItsReplayComplete) {
    const fs::path setup = IdleSetup();
    // The sample is left as it is between the rounds, as the match does not change it; Work()
    // alone is emptied, because a replay file already there would be refused.
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        fs::remove_all(Work());
        const ProgramRun run =
            RunProgram({"BotMatch=local", "Content=" + Sample().string(), "Setup=" + setup.string(), "Ticks=2000000000",
                        "Replay=m.vreplay"},
                       [signal](pid_t child, const fs::path& output) {
                           // Once the match has played its first tick (it says
                           // so at once): the replay file is taken before the
                           // world is even built, and a signal then would stop
                           // the match before anything was played.
                           const std::string underWay = "under way: tick 1 played";
                           const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                           // The output file is read again every 20 ms, for 60 s at most. The
                           // check after the loop tells the two ways out of it apart, and if it
                           // fails no signal is sent and RunProgram kills the match at its own
                           // deadline.
                           while (Veltor::Testing::ReadFileText(output).find(underWay) == std::string::npos &&
                                  std::chrono::steady_clock::now() < deadline)
                               std::this_thread::sleep_for(std::chrono::milliseconds(20));
                           ASSERT_NE(Veltor::Testing::ReadFileText(output).find(underWay), std::string::npos)
                               << "the match played no tick in 60 s";
                           kill(child, signal);
                       });
        // 143 for SIGTERM and 130 for SIGINT, as shells report them.
        EXPECT_EQ(run.Status, 128 + signal) << run.Output << run.Errors;
        EXPECT_NE(run.FirstErrorLine().find(signal == SIGTERM ? "stopped by SIGTERM after tick"
                                                              : "stopped by SIGINT after tick"),
                  std::string::npos)
            << run.Errors;
        EXPECT_NE(run.Output.find("ended: stopped"), std::string::npos) << run.Output;
        ASSERT_EQ(FilesUnder(Work()), std::vector<std::string>{"m.vreplay"});

        // The replay is a complete file: it plays without a desync through
        // the tick the match stopped at (and the frames already sent ahead).
        const ProgramRun replay =
            RunProgram({"BotMatch=replay", "Content=" + Sample().string(), "Replay=m.vreplay", "Ticks=2000000000"});
        EXPECT_EQ(replay.Status, 0) << replay.Errors;
        EXPECT_NE(replay.Output.find("ended: recording ended"), std::string::npos) << replay.Output;
        // The replay may play on through frames sent before the stop, so its count can be higher
        // than the match's but not lower.
        EXPECT_GE(TicksOf(replay.Output), TicksOf(run.Output)) << run.Output << replay.Output;
        // TicksOf gives -1 when no count is printed, and the comparison above would accept that
        // for the match; this line does not.
        EXPECT_GE(TicksOf(run.Output), 1) << run.Output;
    }
}

// A watched match ended by a signal says so, not that its window closed.
TEST_F(ProgramRunTest, AWatchedMatchEndedByASignalSaysWhichOne) {
    // The limit of two thousand million ticks still fits in 32 bits and is far beyond what is
    // played before the signal, so the signal is what ends the match.
    const ProgramRun run =
        RunProgram({"BotMatch=local", "Watch=on", "Content=" + Sample().string(), "Ticks=2000000000", "WaitAtEnd=off"},
                   [this](pid_t child, const fs::path&) {
                       // Once the match has started (it says so in its log), a
                       // signal ends the match rather than the start-up.
                       const std::string started = "The watched match started.";
                       const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                       // The start is looked for in the log files under the home folder and not on
                       // stdout as in the headless test. Each look walks the folder anew, as the
                       // file may not exist at first.
                       while (!LogsHold(started) && std::chrono::steady_clock::now() < deadline)
                           std::this_thread::sleep_for(std::chrono::milliseconds(20));
                       ASSERT_TRUE(LogsHold(started)) << "the match did not start in 60 s";
                       kill(child, SIGTERM);
                   });
    EXPECT_NE(run.Output.find("ended: terminated (SIGTERM)"), std::string::npos) << run.Output << run.Errors;
    EXPECT_EQ(run.Output.find("window closed"), std::string::npos) << run.Output;
}

TEST_F(ProgramRunTest, AContentCheckSaysWhetherTheFolderHoldsTheCataloguedContent) {
    const auto catalogue = Yarv2::BuiltInCatalogue();
    Yarv2::CatalogueTesting::WriteContentSet(Work() / "set", *catalogue);
    // The first two rows check one and the same folder as either kind; the first leaves the kind
    // out and shows that it is then 1. The outputs are compared whole, so the wording counts.
    const struct {
        std::vector<std::string> words;
        int status;
        std::string output;
    } runs[] = {
        {{"VerifyLegacyContent=set"}, 0, "set holds the catalogued legacy content of kind 1.\n"},
        {{"VerifyLegacyContent=set", "LegacyContentKind=2"}, 0, "set holds the catalogued legacy content of kind 2.\n"},
        {{"VerifyLegacyContent=missing"},
         1,
         "missing does not hold the catalogued legacy content of kind 1 (result 27, 14).\n"},
    };
    for (const auto& r : runs) {
        const ProgramRun run = RunProgram(r.words);
        EXPECT_EQ(run.Status, r.status) << run.Errors;
        EXPECT_EQ(run.Output, r.output);
        EXPECT_EQ(run.Errors, "");
    }
    // One byte more in a file of both kinds, and neither kind holds.
    std::size_t both = 0;
    while (catalogue->Entries()[both].Kinds().size() != 2) ++both;
    // The file chosen belongs to both kinds, so one changed file spoils the folder for either. The
    // loop above relies on the catalogue having such an entry.
    std::ofstream(Work() / "set" / catalogue->Entries()[both].Source(), std::ios::binary | std::ios::app) << 'x';
    EXPECT_EQ(RunProgram({"VerifyLegacyContent=set", "LegacyContentKind=2"}).Status, 1);
    const ProgramRun wrongKind = RunProgram({"VerifyLegacyContent=set", "LegacyContentKind=3"});
    // A kind that does not exist is a mistake in the command and gives 2; content that does not
    // match gives 1.
    EXPECT_EQ(wrongKind.Status, 2);
    EXPECT_NE(wrongKind.FirstErrorLine().find("LegacyContentKind= is 1 or 2"), std::string::npos) << wrongKind.Errors;
}

// Every regular file under the folder with its bytes, by relative path.
std::map<std::string, std::string> FilesWithBytes(const fs::path& folder) {
    // Two such maps are equal only if the folders hold the same names with the same bytes. A
    // folder that does not exist gives an empty map.
    std::map<std::string, std::string> files;
    for (const std::string& name : FilesUnder(folder)) files[name] = Veltor::Testing::ReadFileText(folder / name);
    return files;
}

std::vector<std::string> LinesOf(const fs::path& file) {
    std::vector<std::string> lines;
    const std::string text = fs::exists(file) ? Veltor::Testing::ReadFileText(file) : std::string();
    for (std::size_t from = 0; from < text.size();) {
        // For the last line find gives npos, which min turns into the end of the text. So "a\nb"
        // gives two lines, and "a\n" gives one, without an empty line after it.
        const std::size_t end = std::min(text.find('\n', from), text.size());
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

// The first line at or after `from` that is the text, or lines.size().
std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i] == text) return i;
    // The size and not npos, so that a call that was not made counts as coming after all others
    // and fails the checks that it came before something.
    return lines.size();
}

TEST_F(ProgramRunTest, AnImportStoppedAtAnyStepLeavesTheOldOrTheNewContentWholeOnDisk) {
    fs::remove_all(Work());
    fs::create_directories(Work() / "old");
    fs::create_directories(Work() / "new");
    WriteLegacyContentSelection(Work() / "old", "old snow");
    WriteLegacyContentSelection(Work() / "new", "new snow");
    // The same words are used for the recorded run and for each stopped one, so that both make the
    // same calls in the same order.
    const std::vector<std::string> importNew = {"ImportLegacyContent=store", "File=new/head", "File=new/tail",
                                                "FullCheck=off"};
    ASSERT_EQ(RunProgram({"ImportLegacyContent=store", "File=old/head", "File=old/tail", "FullCheck=off"}).Status, 0);
    const fs::path store = Work() / "store";
    const std::map<std::string, std::string> oldContent = FilesWithBytes(store / "content");
    ASSERT_FALSE(oldContent.empty());
    const fs::path installed = directory_ / "installed";
    fs::copy(store, installed, fs::copy_options::recursive);
    // Puts the old store back by copying, which is quicker than an import and gives every round
    // the same start, including whatever lies in the store beside the content.
    const auto reinstallOld = [&] {
        fs::remove_all(store);
        fs::copy(installed, store, fs::copy_options::recursive);
    };

    // The whole import, recorded: each staged file and folder is flushed
    // before the rename that publishes it, and the renames before the old
    // content goes.
    const fs::path log = directory_ / "calls.txt";
    const ProgramRun whole = RunWithFileLayer(importNew, log);
    ASSERT_EQ(whole.Status, 0) << whole.Output << whole.Errors;
    const std::map<std::string, std::string> newContent = FilesWithBytes(store / "content");
    // Without a difference between the two, the later check for old or new content would not show
    // a mixture of both.
    ASSERT_NE(newContent, oldContent);
    const std::vector<std::string> calls = LinesOf(log);
    // Resolved because the recorded calls are compared as text with names built from this path,
    // and a symbolic link in it would make them differ.
    const std::string root = fs::canonical(store).string();
    const std::string publishPrefix = "rename " + root + "/staging/";
    // The staging folder's own name is not known beforehand, so only the start and the end of the
    // line are compared.
    const auto publish = std::find_if(calls.begin(), calls.end(), [&](const std::string& line) {
        return line.starts_with(publishPrefix) && line.ends_with(" " + root + "/content");
    });
    ASSERT_NE(publish, calls.end()) << fmt::format("{}", fmt::join(calls, "\n"));
    const std::size_t published = static_cast<std::size_t>(publish - calls.begin());
    // "rename " has 7 characters, and the next blank ends the first path: "rename /t/staging/x
    // /t/content" gives "/t/staging/x". This needs a path without blanks.
    const std::string staged = publish->substr(7, publish->find(' ', 7) - 7);
    for (const auto& [name, bytes] : newContent)
        EXPECT_LT(IndexOf(calls, "fsync " + staged + "/" + name), published) << name;
    // Flushing a file does not make its entry in the folder durable. The staged folder and its
    // parent therefore need a flush of their own before the rename.
    EXPECT_LT(IndexOf(calls, "fsync " + staged), published);
    EXPECT_LT(IndexOf(calls, "fsync " + root + "/staging"), published);
    // The old content has to be out of the way first, since a folder cannot be renamed onto one
    // that holds files.
    EXPECT_LT(IndexOf(calls, "rename " + root + "/content " + root + "/backup"), published);
    // Searched from the publishing rename on, because an earlier flush of the store folder says
    // nothing about that rename.
    const std::size_t rootFlushed = IndexOf(calls, "fsync " + root, published);
    EXPECT_LT(rootFlushed, calls.size());
    const auto firstRemoval = std::find_if(calls.begin(), calls.end(), [&](const std::string& line) {
        return line.starts_with("remove " + root + "/backup");
    });
    ASSERT_NE(firstRemoval, calls.end());
    // Only when the renames are on disk may the old content go. The other way round, a power cut
    // between the two could leave neither version.
    EXPECT_LT(rootFlushed, static_cast<std::size_t>(firstRemoval - calls.begin()));

    // Stopped before each of those calls in turn: what is on disk is the old
    // content (in place, or moved aside with nothing in its place) or the new
    // one, and the next import puts the old one back where it was moved aside.
    for (std::size_t stop = 1; stop <= calls.size(); ++stop) {
        SCOPED_TRACE(fmt::format("stopped before {}", calls[stop - 1]));
        // Every round starts from the old content, as the round before may have ended with the new
        // one.
        reinstallOld();
        const ProgramRun stopped = RunWithFileLayer(importNew, directory_ / "stopped.txt", static_cast<long>(stop));
        fs::remove(directory_ / "stopped.txt");
        // 137, the mark of a program killed by the layer. An import that ended by itself would
        // show that the call counted out was not reached.
        EXPECT_EQ(stopped.Status, 128 + SIGKILL);
        const std::map<std::string, std::string> after = FilesWithBytes(store / "content");
        if (fs::exists(store / "content"))
            EXPECT_TRUE(after == oldContent || after == newContent);
        else
            EXPECT_EQ(FilesWithBytes(store / "backup"), oldContent);
        // This import cannot succeed, as its file does not exist, and that is the point: what it
        // leaves in place comes from putting the store in order and not from installing anything.
        const ProgramRun repair = RunProgram({"ImportLegacyContent=store", "File=gone"});
        EXPECT_EQ(repair.Status, 1) << repair.Output << repair.Errors;
        const std::map<std::string, std::string> repaired = FilesWithBytes(store / "content");
        // A content folder that was still away would be read as an empty map, which is neither of
        // the two, so this also checks that it is back in its place.
        EXPECT_TRUE(repaired == oldContent || repaired == newContent);
    }
}

TEST_F(ProgramRunTest, AnImportWhoseOldContentCannotBeDeletedIsInstalledWithAWarning) {
    fs::remove_all(Work());
    fs::create_directories(Work() / "old");
    fs::create_directories(Work() / "new");
    WriteLegacyContentSelection(Work() / "old", "old snow");
    WriteLegacyContentSelection(Work() / "new", "new snow");
    const std::vector<std::string> importNew = {"ImportLegacyContent=store", "File=new/head", "File=new/tail",
                                                "FullCheck=off"};
    ASSERT_EQ(RunProgram({"ImportLegacyContent=store", "File=old/head", "File=old/tail", "FullCheck=off"}).Status, 0);
    const fs::path store = Work() / "store";
    const std::map<std::string, std::string> oldContent = FilesWithBytes(store / "content");

    // The slash at the end matters. Moving the old content to store/backup does not match and
    // succeeds; removing what is inside it matches and fails.
    const ProgramRun run = RunWithFileLayer(importNew, directory_ / "calls.txt", 0, "/store/backup/");
    // The new content is in place by then, so the import counts as done and the leftover is worth
    // only a warning.
    EXPECT_EQ(run.Status, 0) << run.Output << run.Errors;
    EXPECT_NE(run.Output.find("Installed into store."), std::string::npos) << run.Output;
    EXPECT_NE(run.FirstErrorLine().find("veltor: warning: The old content was left at '"), std::string::npos)
        << run.Errors;
    EXPECT_NE(run.FirstErrorLine().find("store/backup'"), std::string::npos) << run.Errors;
    EXPECT_EQ(FilesWithBytes(store / "content").at("tail"), Veltor::Testing::ReadFileText(Work() / "new/tail"));
    // Complete and not partly deleted, so the folder named in the warning can still be used.
    EXPECT_EQ(FilesWithBytes(store / "backup"), oldContent);

    // The next import removes the leftover.
    const ProgramRun next = RunProgram(importNew);
    EXPECT_EQ(next.Status, 0) << next.Output << next.Errors;
    EXPECT_EQ(next.Errors, "");
    EXPECT_FALSE(fs::exists(store / "backup"));
}

// Gives a map's rules section one entity rule whose hit points the
// migration scales by 1000.
void AddScaledRules(const fs::path& map, int32_t points) {
    // Puts the entity first in the section, at one, two and three tabs for its name, its component
    // and the value. The map must have the section name at the end of a line, or the replacement
    // reports a failure.
    ReplaceInFile(map / "map.txt", "Section1:\n",
                  fmt::format("Section1:\n\tTank:\n\t\tHealth:\n\t\t\tHP: {}\n", points));
}

TEST_F(ProgramRunTest, AMigrationStoppedByAMapItCannotWriteMigratesEveryValueOnceWhenRunAgain) {
    const std::string content = "Content=" + Sample().string();
    const fs::path maps = Sample() / "maps";
    const std::vector<std::string> names = {"duel", "shell", "triad"};
    // duel gets 1, shell 2 and triad 3. The values tell how often each was scaled: duel's 1
    // becomes 1000 when done once and would be 1000000 when done twice.
    for (std::size_t i = 0; i < names.size(); ++i) AddScaledRules(maps / names[i], static_cast<int32_t>(i + 1));
    const auto points = [&](const std::string& map) {
        const std::string text = Veltor::Testing::ReadFileText(maps / map / "map.txt");
        // Finds the first such value in the map's description and reads it after the label's 4
        // characters; -1 stands for a map without one.
        const std::size_t at = text.find("HP: ");
        return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 4);
    };

    // The second map's description cannot be written: the run stops there
    // and says what it changed.
    const ProgramRun stopped =
        RunWithFileLayer({"Migrate=rules-1", content}, directory_ / "calls.txt", 0, "/maps/shell/map.txt");
    EXPECT_EQ(stopped.Status, 2) << stopped.Output << stopped.Errors;
    EXPECT_NE(stopped.Output.find("The migration stopped after writing 1 files:"), std::string::npos) << stopped.Output;
    EXPECT_NE(stopped.Output.find("duel/map.txt"), std::string::npos) << stopped.Output;
    EXPECT_NE(stopped.Output.find("Run the same migration again to finish it"), std::string::npos) << stopped.Output;
    // The state between the two runs: the first map is scaled and the second still has its 2. A
    // second run that simply started over would scale duel again.
    EXPECT_EQ(points("duel"), 1000);
    EXPECT_EQ(points("shell"), 2);
    // Another migration would not know what this one did.
    const ProgramRun other = RunProgram({"Migrate=rules-2", content});
    // Refused with 1 and without a change to the map, as the next check shows. Only the migration
    // that was begun can be continued.
    EXPECT_EQ(other.Status, 1) << other.Output << other.Errors;
    EXPECT_NE(other.Output.find("An unfinished migration (rules-1) is recorded in"), std::string::npos) << other.Output;
    EXPECT_EQ(points("duel"), 1000);

    // Mended, the same run again puts back what the first changed and does
    // the work from the start, none of it twice.
    const ProgramRun again = RunProgram({"Migrate=rules-1", content});
    EXPECT_EQ(again.Status, 0) << again.Output << again.Errors;
    EXPECT_NE(again.Output.find("Resuming an unfinished migration: the 2 files it changed are put back"),
              std::string::npos)
        << again.Output;
    // Three and not two: duel is put back to its old value first, so it is among the files written
    // again.
    EXPECT_NE(again.Output.find("48 rules ran; 3 files written."), std::string::npos) << again.Output;
    EXPECT_EQ(points("duel"), 1000);
    EXPECT_EQ(points("shell"), 2000);
    EXPECT_EQ(points("triad"), 3000);
    // The record of the unfinished run must be gone, or the next migration of another name would
    // be refused as above.
    EXPECT_FALSE(fs::exists(Sample() / ".migration-progress"));
}

TEST_F(ProgramRunTest, AMigrationKilledAtAnyStepMigratesEveryValueOnceWhenRunAgain) {
    const std::string content = "Content=" + Sample().string();
    const std::vector<std::string> names = {"duel", "shell", "triad"};
    // A migration changes the sample itself, so each round needs a fresh copy. Bundle() is removed
    // first for the sake of SetUp's copy.
    const auto prepare = [&] {
        fs::remove_all(Bundle());
        SetUp();
        for (std::size_t i = 0; i < names.size(); ++i)
            AddScaledRules(Sample() / "maps" / names[i], static_cast<int32_t>(i + 1));
    };
    const auto points = [&](const std::string& map) {
        const std::string text = Veltor::Testing::ReadFileText(Sample() / "maps" / map / "map.txt");
        const std::size_t at = text.find("HP: ");
        return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 4);
    };
    prepare();
    const fs::path log = directory_ / "calls.txt";
    ASSERT_EQ(RunWithFileLayer({"Migrate=rules-1", content}, log).Status, 0);
    // The complete run gives the list of steps to stop at. Its length sets the number of rounds,
    // so a migration that makes more calls is covered without a change here.
    const std::vector<std::string> calls = LinesOf(log);
    ASSERT_FALSE(calls.empty());
    // Killed before each flush, rename and removal of the run in turn, then
    // run again to the end.
    for (std::size_t stop = 1; stop <= calls.size(); ++stop) {
        SCOPED_TRACE(fmt::format("killed before {}", calls[stop - 1]));
        prepare();
        // The layer counts from 1 and the list from 0, so stop number n kills the run before
        // calls[n - 1], the call named in the trace.
        const ProgramRun killed =
            RunWithFileLayer({"Migrate=rules-1", content}, directory_ / "killed.txt", static_cast<long>(stop));
        fs::remove(directory_ / "killed.txt");
        EXPECT_EQ(killed.Status, 128 + SIGKILL);
        // Run without the layer and with the same name, whatever state the kill left: nothing
        // written yet, some maps changed, or all changed with only the tidying left. It must end
        // with 0 in each round.
        const ProgramRun again = RunProgram({"Migrate=rules-1", content});
        EXPECT_EQ(again.Status, 0) << again.Output << again.Errors;
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(points(names[i]), static_cast<int32_t>(1000 * (i + 1))) << names[i];
    }
}

} // namespace ProgramRunTests
} // namespace Veltor::iOS
