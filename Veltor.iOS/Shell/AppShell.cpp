/*
 * Runs the application from the command line, in a window or headless. Parse separates the shell's
 * own words from those the engine gets. Run refuses bad input before the delegate exists, calls
 * the delegate's start events, then drains the main queue until the engine ends or fails, or the
 * set-up can go no further. LaunchEngine blocks inside the delegate's Launch callback, so work for
 * the running engine is posted to the queue first. QuitWatch and Run share an atomic flag that
 * keeps WillTerminate to one call.
 */
#include "Veltor.iOS/Shell/AppShell.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Game/Application/Launch/EngineLaunchWords.h"
#include "Veltor.Game/Application/EngineLogChannels.h"
#include "Veltor.Game/Content/RetailImport/RetailContentFiles.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Settings/LaunchOverrides.h"
#include "Veltor.Game/Settings/LaunchWord.h"
#include "Veltor.Game/Settings/LaunchWordCheck.h"
#include "Veltor.Game/Support/BuildVersion.h"
#include "Veltor.Game/Support/Logging/ConsoleOutput.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Logging/LogRunFolders.h"
#include "Veltor.Game/Support/Files/NumberedSupportPaths.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Platforms.Default/Lan/LanDiscoveryService.h"
#include "Veltor.iOS/Application/AppDelegate.h"
#include "Veltor.iOS/Application/BuildSummary.h"
#include "Veltor.iOS/Application/RetailContentSetup.h"
#include "Veltor.iOS/Application/ViewController.h"
#include "Veltor.iOS/Engine/EngineHooks.h"
#include "Veltor.iOS/Engine/ScreenMetrics.h"
#include "Veltor.iOS/Shell/UserFolders.h"
#include "Veltor.iOS/UIKit/AppBundle.h"
#include "Veltor.iOS/UIKit/Console.h"
#include "Veltor.iOS/UIKit/DocumentPicker.h"
#include "Veltor.iOS/UIKit/MainQueue.h"
#include "Veltor.iOS/UIKit/UiApplication.h"
#include "Veltor.iOS/UIKit/UiScreen.h"
#include "Veltor.iOS/UIKit/UiWindow.h"
#include "Veltor.iOS/UIKit/UnhandledErrors.h"
#include "Veltor.Game/Support/Text/BooleanText.h"

#include <SDL.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace Veltor::iOS {

namespace fs = std::filesystem;

namespace {

// The package the delegate starts, which a bundle must hold.
constexpr std::string_view SamplePackage = "sample";

// Told once the engine has said it runs (the timed run counts from there, so
// that a slow start-up does not eat the run's time).
std::function<void()>& RunningHandler() {
    static std::function<void()> handler;
    return handler;
}

// Once the first logic steps have run, says what the engine shows.
void ReportRunning(int32_t checksLeft) {
    // Polls by queueing itself again: started with 100 checks, it waits up to 100 times for a
    // world that is still at frame 0, then reports whatever is there. Without a world it reports
    // at once, as no frame number will ever move.
    FrameCommandManager* manager = ApplicationCore::CurrentManager();
    const bool world = ApplicationCore::Presenter() != nullptr && manager != nullptr;
    if (world && manager->LocalFrame() == 0 && checksLeft > 0) {
        QueueAfterDelay(40, [checksLeft] { ReportRunning(checksLeft - 1); });
        return;
    }
    if (world)
        Console::WriteDetail(fmt::format("engine running: shell map world at frame {}, {} frames rendered",
                                         manager->LocalFrame(), ApplicationCore::RenderFrameCount()));
    else
        Console::WriteDetail(
            fmt::format("engine running without a world, {} frames rendered", ApplicationCore::RenderFrameCount()));
    // The handler is taken out of its slot before the call, so it runs at most once for each time
    // it is set.
    if (std::function<void()> handler = std::exchange(RunningHandler(), nullptr)) handler();
}

// Ends a timed run: optionally a screenshot first, then exit status 0.
class RunTimer {
public:
    // The time counts from the start of the thread, so the object must be created only when the
    // run's time should begin. Destroying it early asks the thread to stop, which wakes either
    // wait, and joins it without touching the exit status.
    RunTimer(int32_t seconds, bool screenshot)
        : thread_([seconds, screenshot, this](std::stop_token stop) {
              pthread_setname_np(pthread_self(), "RunTimer");
              std::unique_lock lock(lock_);
              const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
              if (screenshot) {
                  // The predicate is constantly false, so the wait ends only by time or by a stop
                  // request and its result cannot tell which; the token is asked next. With 10
                  // seconds the screenshot is requested at 9.3 s, which leaves 700 ms to take it.
                  if (wake_.wait_until(lock, stop, end - std::chrono::milliseconds(700), [] { return false; })) return;
                  if (stop.stop_requested()) return;
                  // Posted because this is the timer's own thread, while the request belongs on
                  // the thread that drains the main queue.
                  MainQueue::Post([] { ApplicationCore::RequestScreenshot(); });
              }
              wake_.wait_until(lock, stop, end, [] { return false; });
              if (stop.stop_requested()) return;
              Console::WriteDetail(fmt::format("The run's {} seconds are up.", seconds));
              EngineExitStatus::Set(0);
          }) {}

private:
    std::mutex lock_;
    std::condition_variable_any wake_;
    // Declared last on purpose: the thread uses lock_ and wake_, so it must start after they are
    // constructed and be joined before they are destroyed.
    std::jthread thread_;
};

// True once WillTerminate has been called or claimed for this run. QuitWatch and the end of Run
// both set it with exchange, and only the one that finds it false makes the call.
std::atomic<bool> terminated{false};
std::atomic<int> receivedSignal{0};
// Only a lock-free atomic may be stored from a signal handler, which is what RecordSignal has to
// allow.
static_assert(std::atomic<int>::is_always_lock_free);

// The mobile pump leaves the quit request alone; closing the window here is
// the platform ending the application.
int QuitWatch(void* userData, SDL_Event* event) {
    if (event->type == SDL_QUIT && !terminated.exchange(true)) {
        // This is the delegate given to InstallQuitWatch, which must therefore stay alive until
        // the watch is removed.
        auto* delegate = static_cast<AppDelegate*>(userData);
        UiApplication::Shared().RecordEvent("willTerminate");
        delegate->WillTerminate();
    }
    // SDL ignores the result of an event watch, so this neither keeps nor drops the event.
    return 1;
}

// The sample package's manifest, below a bundle folder that holds it.
bool HoldsSamplePackage(const fs::path& bundle) {
    // With an error code the test gives false for a path that cannot be read, where the other
    // overload would throw.
    std::error_code error;
    return fs::is_regular_file(bundle / SamplePackage / "manifest.yaml", error);
}

// The channels of the platform layer, the rules modules and the parts of
// the engine that register none at start-up: their lines get files too.
constexpr std::array<EngineLogChannel, 20> ApplicationLogChannels = {{
    {"web", "web.log", false},
    {"lan", "lan.log", false},
    {"platform", "platform.log", false},
    {"input", "input.log", false},
    {"diagnostics", "diagnostics.log", false},
    {"install", "install.log", false},
    {"watchdog", "watchdog.log", false},
    {"replay", "replay.log", false},
    {"profile", "profile.log", false},
    {"presence", "presence.log", false},
    {"pathfinding", "pathfinding.log", false},
    {"packages", "packages.log", false},
    {"nat", "nat.log", false},
    {"lua", "lua.log", false},
    {"localization", "localization.log", false},
    {"imagesets", "imagesets.log", false},
    {"geoip", "geoip.log", false},
    {"editor", "editor.log", false},
    {"editor-save", "editor-save.log", false},
    {"commands", "commands.log", false},
}};

// The words the delegate itself hands to the engine (the user may give them
// too).
constexpr std::array<std::string_view, 6> DelegateKeys = {"BundleDir",   "SystemLanguage", "ExecutablePath",
                                                          "DisplaySize", "DisplayScale",   "Launch.Connect"};

// Guards both ChosenReportFolder() and RunLogFolder(). The two functions below return bare
// references, so callers take this lock first.
std::mutex& ReportFolderLock() {
    static std::mutex lock;
    return lock;
}

std::string& ChosenReportFolder() {
    static std::string folder;
    return folder;
}

// This run's log folder, once made.
fs::path& RunLogFolder() {
    static fs::path folder;
    return folder;
}

void Warn(std::string_view text) {
    fmt::print(stderr, "veltor: warning: {}\n", text);
    std::fflush(stderr);
}

// For problems that end the run: Run returns 2 after each call. Warn is for those it can go on
// with.
void Refuse(std::string_view text) {
    fmt::print(stderr, "veltor: {}\n", text);
    std::fflush(stderr);
}

// Where this run keeps what: the documents folder and its support folder,
// the settings file, the reports and the logs.
struct RunFolders {
    fs::path Documents;
    fs::path Support;
    fs::path SettingsFile;
    fs::path Reports;
    fs::path LogRoot;
};

// InvalidOperationError when the user's folders are unknown.
RunFolders ChooseFolders(const ShellOptions& options) {
    RunFolders folders;
    std::error_code error;
    if (!options.Documents.empty()) {
        // Everything in the documents folder, as the application layer
        // places it.
        folders.Documents = fs::absolute(options.Documents, error);
        // With Documents=/tmp/run the settings, the reports and the Logs folder all lie in the one
        // support folder below /tmp/run, and the user's own folders are not asked for.
        folders.Support = folders.Documents / AppDelegate::SupportFolderName;
        folders.SettingsFile = folders.Support / AppDelegate::SettingsFileName;
        folders.Reports = folders.Support;
        folders.LogRoot = folders.Support / "Logs";
        return folders;
    }
    // Here the support folder stays below the documents, while settings, reports and logs each go
    // where UserFolders puts them.
    const UserFolders user = UserFolders::FromEnvironment();
    folders.Documents = user.Documents;
    folders.Support = user.Documents / AppDelegate::SupportFolderName;
    folders.SettingsFile = user.SettingsFile();
    folders.Reports = user.State;
    folders.LogRoot = user.Logs();
    return folders;
}

// The documents folder must be a folder the support folder can be made in.
// Empty when it serves (a read-only one serves with a warning), else why not.
std::string CheckDocuments(const RunFolders& folders) {
    std::error_code error;
    const fs::file_status status = fs::status(folders.Documents, error);
    // A missing folder passes this test, because create_directories below makes it together with
    // the support folder.
    if (fs::exists(status) && !fs::is_directory(status))
        return fmt::format("The documents folder {} is a file, not a folder. Pass Documents=<folder> to use another.",
                           folders.Documents.string());
    fs::create_directories(folders.Support, error);
    // The error alone does not decide: a support folder that is there in spite of it can still be
    // used.
    if (error && !fs::is_directory(folders.Support))
        return fmt::format("The documents folder {} cannot be used: {} ({}).", folders.Documents.string(),
                           error.message(), folders.Support.string());
    if (::access(folders.Support.c_str(), W_OK) != 0)
        Warn(fmt::format("the documents folder {} is read-only: nothing of this run (settings, replays, "
                         "screenshots, maps) can be saved.",
                         folders.Documents.string()));
    return {};
}

// Settings written before they moved to the configuration folder go there
// once, so that nothing the user chose is lost.
void MoveEarlierSettings(const RunFolders& folders) {
    const fs::path earlier = folders.Support / AppDelegate::SettingsFileName;
    std::error_code error;
    // Nothing moves when both paths are the same, when the new place already has settings, which
    // then win, or when there is no earlier file.
    if (earlier == folders.SettingsFile || fs::exists(folders.SettingsFile, error) ||
        !fs::is_regular_file(earlier, error))
        return;
    // The error of this step is overwritten by the next one; a folder that could not be made shows
    // up as a failed rename.
    fs::create_directories(folders.SettingsFile.parent_path(), error);
    fs::rename(earlier, folders.SettingsFile, error);
    if (error) {
        // A rename cannot cross file systems, so a copy is tried next. The earlier file is removed
        // only after the copy succeeded, so the settings exist in at least one place throughout.
        fs::copy_file(earlier, folders.SettingsFile, error);
        if (!error) fs::remove(earlier, error);
    }
    if (error)
        Warn(fmt::format("the settings in {} could not be moved to {}: {}; they are not read.", earlier.string(),
                         folders.SettingsFile.string(), error.message()));
    else
        fmt::print("The settings moved from {} to {}.\n", earlier.string(), folders.SettingsFile.string());
}

// This run's log folder with the channels' files in it; empty (after one
// warning) when no log can be written.
fs::path StartLogs(const RunFolders& folders) {
    fs::path run;
    try {
        run = LogRunFolders::StartRun(folders.LogRoot);
    } catch (const std::exception& error) {
        Warn(fmt::format("this run writes no log files: {}", error.what()));
        return {};
    }
    // Set before the channels are registered, so that their files land in this run's folder.
    NumberedSupportPaths::SetFolderOverride(run.string());
    {
        std::lock_guard lock(ReportFolderLock());
        RunLogFolder() = run;
    }
    std::optional<std::string> failure = RegisterLogChannels(EngineLogChannels);
    // The second registration runs even if the first one failed, so as many channels as possible
    // get files. The condition keeps the first failure for the one warning.
    if (std::optional<std::string> more = RegisterLogChannels(ApplicationLogChannels); !failure) failure = more;
    if (failure) Warn(fmt::format("some log files cannot be written: {}", *failure));
    return run;
}

// Collects every key that should not raise a warning. The check built from it in Run only warns: a
// word with an unknown key still reaches the engine.
std::vector<std::string> KnownEngineKeys() {
    std::vector<std::string> keys;
    for (const LaunchWord& word : ShellOptions::Words()) keys.emplace_back(word.Key);
    for (const LaunchWord& word : EngineLaunchWords()) keys.emplace_back(word.Key);
    for (std::string_view key : DelegateKeys) keys.emplace_back(key);
    keys.emplace_back(ApplicationCore::SupportDirectoryKey);
    keys.emplace_back(LaunchOverridePrefix);
    return keys;
}

// What the retail set-up is waiting for when nothing more can come: the
// text that ends the run, or empty while it may still go on by itself.
std::string SetupDeadEnd(const RetailContentSetup& setup, const ViewController& controller, const ShellOptions& options,
                         bool tapped) {
    // Each of these means that something can still happen without the user: an open picker, work
    // in preparation, a queued task, or an overlay that is not up yet. Only a set-up that has come
    // to rest can be at a dead end.
    if (setup.IsFinished() || setup.IsPickerActive() || setup.IsPreparing() || controller.OverlayView() == nullptr ||
        MainQueue::PendingCount() != 0)
        return {};
    const std::shared_ptr<const SetupStatus>& status = controller.LastStatus();
    // Checking and Importing move on by themselves, and without a status there is nothing to judge
    // yet.
    if (status == nullptr || status->State == static_cast<int32_t>(SetupState::Checking) ||
        status->State == static_cast<int32_t>(SetupState::Importing))
        return {};
    if (options.RetailFolder.empty())
        return "The retail set-up needs the game files, and no folder picker can be shown here: pass "
               "RetailFolder=<folder with the game files>, or leave RetailSetup=on out for the bundled sample "
               "content.";
    // A folder was given but has not been offered yet; Run does that with its one tap, and only
    // the state after it counts.
    if (!tapped) return {};
    std::string reason = setup.FailureReason();
    if (status->State == static_cast<int32_t>(SetupState::ContentMissing) || reason.empty()) {
        std::vector<std::string> missing;
        // FilePresent and RequiredNames run in parallel: if FilePresent is {true, false}, the
        // second required name is listed as missing.
        for (std::size_t i = 0; i < status->FilePresent.size(); ++i)
            if (!status->FilePresent[i]) missing.emplace_back(RetailContentFiles::RequiredNames[i]);
        reason = missing.empty() ? status->Message
                                 : fmt::format("{} (missing: {})", status->Message, fmt::join(missing, ", "));
    }
    return fmt::format("{}: the game files could not be set up from {}: {}", status->Title, options.RetailFolder,
                       reason);
}

} // namespace

// The span points at a static table, so it stays valid after the call. Parse compares the keys by
// hand, so a word added here needs a branch there as well.
std::span<const LaunchWord> ShellOptions::Words() {
    static constexpr std::array<LaunchWord, 9> words = {{
        {"RetailSetup", "on|off", "runs the retail-content set-up first (off unless RetailFolder= is given)"},
        {"RetailFolder", "<folder>", "the folder the set-up takes the retail game files from"},
        {"RunSeconds", "<n>", "ends the run n seconds after the engine runs (0: never; 10 without a display)"},
        {"Screenshot", "on|off", "takes a screenshot just before a timed run ends"},
        {"Bundle", "<folder>", "the bundled content (the content folder next to the program)"},
        {"Documents", "<folder>", "keeps every file of the run in this folder instead of the user's folders"},
        {"Verbose", "on|off", "prints the start-up's details (else one line says what starts)"},
        {"Mobile", "on|off", "runs with the phone's full-screen window and touch layout (off: a desktop window)"},
        {"Content", "<id>|<folder>",
         "the package to start on: an installed package's id or a package's folder (else the sample)"},
    }};
    return words;
}

// Reads the words in one pass and settles what depends on several of them afterwards, so their
// order does not matter. For a repeated shell word the last one counts. Throws ArgumentError for a
// value it cannot use.
ShellOptions ShellOptions::Parse(const std::vector<std::string>& words) {
    ShellOptions options;
    // Left unset until the word is seen, because an explicit off must differ from no word at all
    // when the default is chosen below.
    std::optional<bool> retailSetup;
    std::optional<std::string> content;
    auto onOff = [](const std::string& key, const std::string& value) {
        const std::optional<bool> parsed = ParseSwitchWord(value);
        if (!parsed)
            throw ArgumentError(fmt::format("{} is '{}'; it must be on or off (true or false, 1 or 0).", key, value),
                                key);
        return *parsed;
    };
    for (const std::string& word : words) {
        // Only the first '=' splits the word, so a value may hold more of them: "Bundle=/a=b"
        // names the folder "/a=b".
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos || equals == 0) {
            // The launch check tells the user it is ignored.
            options.EngineArguments.push_back(word);
            continue;
        }
        const std::string key = word.substr(0, equals);
        const std::string value = word.substr(equals + 1);
        if (key == "RetailSetup") {
            retailSetup = onOff(key, value);
        } else if (key == "RetailFolder") {
            options.RetailFolder = value;
        } else if (key == "RunSeconds") {
            int32_t seconds = -1;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
            // The whole value must be used up: "10s" stops at the 's' and is refused. An empty
            // value, a negative number and one too large for int32_t are refused too.
            if (error != std::errc() || end != value.data() + value.size() || seconds < 0)
                throw ArgumentError(fmt::format("RunSeconds is '{}'; it must be a whole number of 0 or more.", value),
                                    "RunSeconds");
            // Kept as an optional, since an explicit 0 means no time limit while a missing word
            // lets Run choose.
            options.RunSeconds = seconds;
        } else if (key == "Screenshot") {
            options.Screenshot = onOff(key, value);
        } else if (key == "Bundle") {
            options.Bundle = value;
        } else if (key == "Documents") {
            options.Documents = value;
        } else if (key == "Verbose") {
            options.Verbose = onOff(key, value);
        } else if (key == "Mobile") {
            options.Mobile = onOff(key, value);
        } else if (key == "Content") {
            if (value.empty())
                throw ArgumentError("Content= names no package: give an installed package's id (Content=outpost) "
                                    "or a package folder (Content=content/outpost).",
                                    key);
            content = value;
        } else {
            // Words the shell does not know go on unchanged, key included.
            options.EngineArguments.push_back(word);
        }
    }
    // RetailFolder=/games alone turns the set-up on; with RetailSetup=off beside it, it stays off.
    options.RetailSetup = retailSetup.value_or(!options.RetailFolder.empty());
    // The engine's own word for the package; an id or a folder either way.
    if (content) {
        // Checked after the loop, so a Mod= word is found on either side of Content=.
        // Content=outpost with Mod=outpost passes; with Mod=other it is refused.
        for (const std::string& word : options.EngineArguments)
            if (word.starts_with("Mod=") && word.substr(4) != *content)
                throw ArgumentError(
                    fmt::format("Content={} and {} name two packages; give one of them.", *content, word), "Content");
        options.EngineArguments.push_back("Mod=" + *content);
    }
    return options;
}

// Clears the flag so that a quit in this run reaches the delegate. SDL finds a watch by its
// callback and pointer together, so RemoveQuitWatch needs the same delegate.
void AppShell::InstallQuitWatch(AppDelegate& delegate) {
    terminated = false;
    SDL_AddEventWatch(&QuitWatch, &delegate);
}

void AppShell::RemoveQuitWatch(AppDelegate& delegate) { SDL_DelEventWatch(&QuitWatch, &delegate); }

// Does nothing but store the number, as a signal handler may do very little; other code reads it
// later through ReceivedSignal.
void AppShell::RecordSignal(int signal) noexcept { receivedSignal.store(signal); }

int AppShell::ReceivedSignal() noexcept { return receivedSignal.load(); }

// Must run before SDL picks its drivers, since it works through the environment. An empty variable
// counts as no display. The result tells whether there is a display, whatever driver is set, and
// Run derives its default time limit from it.
bool AppShell::PrepareDrivers() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool display = (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
    if (!display) {
        // The final 0 keeps a value that is already set, so the user's own choice of driver wins.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    return display;
}

// Concerns only a driver set from outside, as PrepareDrivers itself chooses "offscreen" for video.
std::optional<std::string> AppShell::VideoDriverProblem() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver == nullptr || std::string_view(driver) != "dummy") return std::nullopt;
    return std::string("SDL_VIDEODRIVER=dummy cannot serve the engine: that driver opens no OpenGL context. Use "
                       "SDL_VIDEODRIVER=offscreen to run without a display.");
}

std::optional<std::string> AppShell::DefaultBundle() {
    const fs::path program = fs::path(AppBundle::RunningExecutable()).parent_path();
    // The first folder that holds the sample manifest wins. For a program in /src/out/bin these
    // are /src/out/bin/content and then /src/content; an installed tree is tried last.
    for (const fs::path& candidate : {program / "content", program / ".." / ".." / "content"}) {
        std::error_code error;
        if (HoldsSamplePackage(candidate)) return fs::weakly_canonical(candidate, error).string();
    }
    if (std::optional<std::string> installed = InstalledDataFolder())
        return (fs::path(*installed) / "content").string();
    return std::nullopt;
}

// For a program in /usr/bin this is /usr/share/veltor, and only if the sample package is in its
// content folder. DefaultBundle and SettleEngineDirectory both rely on that test.
std::optional<std::string> AppShell::InstalledDataFolder() {
    const fs::path program = fs::path(AppBundle::RunningExecutable()).parent_path();
    const fs::path candidate = program / ".." / "share" / "veltor";
    std::error_code error;
    if (!HoldsSamplePackage(candidate / "content")) return std::nullopt;
    return fs::weakly_canonical(candidate, error).string();
}

// Three sources in order: a word that names the directory, a glsl folder beside the program, then
// the installed data folder. The override is set only for the last; if none is found,
// PlatformPaths is left as it is.
void AppShell::SettleEngineDirectory(const std::vector<std::string>& words) {
    const std::string engineWord = std::string(ApplicationCore::EngineDirectoryKey) + "=";
    if (std::any_of(words.begin(), words.end(),
                    [&engineWord](const std::string& word) { return word.starts_with(engineWord); }))
        return;
    // A build folder's program has its shaders copied beside it.
    std::error_code error;
    if (fs::is_directory(fs::path(AppBundle::RunningExecutable()).parent_path() / "glsl", error)) return;
    if (std::optional<std::string> installed = InstalledDataFolder())
        PlatformPaths::SetEngineDirectoryOverride(*installed);
}

// Works before Run has chosen a folder too: it then takes the one from the environment. An empty
// text means that no folder is known, so the caller needs no handler for that case.
std::string AppShell::ReportFolder() {
    std::lock_guard lock(ReportFolderLock());
    if (!ChosenReportFolder().empty()) return ChosenReportFolder();
    try {
        return UserFolders::FromEnvironment().State.string();
    } catch (const std::exception&) {
        return {};
    }
}

std::string AppShell::LogFolder() {
    std::lock_guard lock(ReportFolderLock());
    return RunLogFolder().string();
}

// Files with any content stay. The folder is copied under the lock, so the lock is not held during
// the file work.
void AppShell::RemoveEmptyLogs() {
    fs::path folder;
    {
        std::lock_guard lock(ReportFolderLock());
        folder = RunLogFolder();
    }
    if (folder.empty()) return;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Separate from the loop's own error, so that one file that cannot be read or removed does
        // not end the walk.
        std::error_code ignored;
        if (it->is_regular_file(ignored) && it->file_size(ignored) == 0) fs::remove(it->path(), ignored);
    }
}

// Returns 2 after each refusal, and otherwise the engine's own status. The early checks return
// before the delegate exists and need no clean-up; once it exists, every path goes through the
// shared shutdown below the loop.
int32_t AppShell::Run(const ShellOptions& options) {
    ShowConsoleDetails(options.Verbose);
    if (options.Verbose) {
        fmt::print("Veltor real-time strategy engine {}\nThis build has:\n", BuildVersion::Text());
        for (const std::string& line : BuildSummary()) fmt::print("  {}\n", line);
        std::fflush(stdout);
    }
    // Comes first, before any folder is made or a log is started, because no later step can make
    // that driver serve.
    if (std::optional<std::string> problem = VideoDriverProblem()) {
        Refuse(*problem);
        return 2;
    }
    const bool display = PrepareDrivers();
    UnhandledErrors::InstallTerminateHandler();
    // InstallQuitWatch clears this too, but only when the engine is launched; a run that ends in
    // the set-up still needs a cleared flag for its WillTerminate.
    terminated = false;

    std::error_code error;
    std::string bundlePath;
    if (!options.Bundle.empty()) {
        bundlePath = fs::absolute(options.Bundle, error).string();
        if (!fs::is_directory(bundlePath, error)) {
            Refuse(fmt::format("Bundle={}: there is no such folder.", options.Bundle));
            return 2;
        }
    } else if (std::optional<std::string> found = DefaultBundle()) {
        bundlePath = *found;
    } else {
        const fs::path program = fs::path(AppBundle::RunningExecutable()).parent_path();
        Refuse(fmt::format("The bundled sample content is not next to the program (none of {}, {} and {} holds "
                           "{}/{}). Pass Bundle=<folder holding {}/>, or start the program of a build in the source "
                           "tree (make run) or of an installed tree (make install).",
                           (program / "content").string(),
                           (program / ".." / ".." / "content").lexically_normal().string(),
                           (program / ".." / "share" / "veltor" / "content").lexically_normal().string(), SamplePackage,
                           "manifest.yaml", SamplePackage));
        return 2;
    }

    RunFolders folders;
    try {
        folders = ChooseFolders(options);
    } catch (const std::exception& failure) {
        Refuse(failure.what());
        return 2;
    }
    // Comes before the logs are started, as they may lie in the support folder that this check
    // creates.
    if (std::string problem = CheckDocuments(folders); !problem.empty()) {
        Refuse(problem);
        return 2;
    }
    {
        std::lock_guard lock(ReportFolderLock());
        // From here on ReportFolder() answers with this run's folder instead of the one from the
        // environment.
        ChosenReportFolder() = folders.Reports.string();
    }
    // With Documents= the earlier and the present settings path are the same, so there is nothing
    // to move.
    if (options.Documents.empty()) MoveEarlierSettings(folders);
    const fs::path logs = StartLogs(folders);

    const LaunchWordCheck check(KnownEngineKeys());
    for (const std::string& warning : check.Warnings(options.EngineArguments)) Warn(warning);

    // Without a display a run ends after 10 s unless told otherwise.
    const int32_t runSeconds = options.RunSeconds.value_or(display ? 0 : 10);
    const bool timed = runSeconds > 0;
    // What starts, in one line; Verbose=on tells the rest.
    fmt::print("Veltor {}: {} on {}{}{}\n", BuildVersion::Text().empty() ? "(unversioned)" : BuildVersion::Text(),
               options.RetailSetup ? "the retail set-up, then the engine" : "the engine", bundlePath,
               display ? ", in a window"
               : timed ? fmt::format(", headless for {} s", runSeconds)
                       : ", headless",
               logs.empty() ? std::string() : fmt::format("; logs in {}", logs.string()));
    std::fflush(stdout);

    AppBundle& bundle = AppBundle::Main();
    // The bundle's paths and the display scale are set before the delegate is created, so they
    // hold throughout its start.
    bundle.ResourcePath = bundlePath;
    bundle.ExecutablePath = AppBundle::RunningExecutable();
    bundle.DocumentsDirectory = folders.Documents.string();
    ScreenMetrics::SetDisplayScale(static_cast<float>(UiScreen::Main().Scale));
    if (!options.RetailFolder.empty())
        UiDocumentPickerViewController::SetAnswer(
            {DocumentPickerAnswer::Kind::PickFolder, fs::absolute(options.RetailFolder, error).string(), true});

    // Declared before the delegate, which gets a pointer to it through the options, so it is
    // destroyed after the delegate.
    TypeRegistry types;
    // The Launch callback is needed before the delegate exists. It therefore captures this pointer
    // by reference, and the pointer is filled in right after the delegate is constructed.
    AppDelegate* self = nullptr;
    AppDelegate::Options delegateOptions;
    delegateOptions.Types = &types;
    delegateOptions.SkipRetailSetup = !options.RetailSetup;
    delegateOptions.ExtraArguments = options.EngineArguments;
    delegateOptions.SettingsFile = folders.SettingsFile.string();
    delegateOptions.ReportFolder = folders.Reports.string();
    delegateOptions.MobileBuild = options.Mobile;
    delegateOptions.Launch = [&self](const std::vector<std::string>& arguments) {
        for (const std::string& argument : arguments) Console::WriteDetail("launch argument: " + argument);
        // Runs inside the engine's loop, whose window pump drains the queue.
        MainQueue::Post([&self] {
            InstallQuitWatch(*self);
            // Queued from inside the posted task, so the first check too happens while the
            // engine's loop is running.
            QueueAfterDelay(0, [] { ReportRunning(100); });
        });
        // Returns only when the frame loop has ended, which is why the watch and the report were
        // posted beforehand.
        const int32_t status = LaunchEngine(arguments);
        RemoveQuitWatch(*self);
        return status;
    };
    AppDelegate delegate(std::move(delegateOptions));
    self = &delegate;

    // Stays empty until the running handler fills it, so an engine that never gets that far starts
    // no timer. The handler is also set for an untimed run when WhenRunning has to be called.
    std::optional<RunTimer> timer;
    if (timed || options.WhenRunning)
        RunningHandler() = [&timer, timed, seconds = runSeconds, screenshot = options.Screenshot,
                            &whenRunning = options.WhenRunning] {
            if (timed) timer.emplace(seconds, screenshot);
            if (whenRunning) whenRunning();
        };

    UiApplication& application = UiApplication::Shared();
    application.RecordEvent("didFinishLaunching");
    delegate.DidFinishLaunching();
    application.RecordEvent("didBecomeActive");
    delegate.DidBecomeActive();

    // The device is held in landscape: the longer side is the width.
    CgRect screen = UiScreen::Main().Bounds;
    // A screen of 390 by 844 points is laid out as 844 by 390.
    if (screen.Height > screen.Width) std::swap(screen.Width, screen.Height);
    delegate.Window()->LayoutPass(screen.Size());

    bool tapped = false;
    std::string setupProblem;
    // Any of the three ends the wait: an exit status that was set, a status from the engine, or a
    // failure of the engine.
    while (EngineExitStatus::IsRunning() && !delegate.EngineStatus() && !delegate.EngineFailed()) {
        MainQueue::DrainAll();
        const std::shared_ptr<RetailContentSetup>& setup = delegate.Setup();
        if (setup) {
            const ViewController& controller = *delegate.Launch()->RootController;
            // The user's one tap on the choose-folder button when a folder was given.
            if (!tapped && !options.RetailFolder.empty() && !setup->IsFinished() && !setup->IsPickerActive() &&
                !setup->IsPreparing() && controller.OverlayView() != nullptr && MainQueue::PendingCount() == 0) {
                // Set before the call so that the folder is offered once only; a failed set-up is
                // then reported by SetupDeadEnd instead of being tried for ever.
                tapped = true;
                setup->OnChooseFolder();
                // Goes round again so that whatever the tap queued is drained before the dead-end
                // check looks at the set-up.
                continue;
            }
            // Nothing else can answer the set-up here: it would wait for ever.
            setupProblem = SetupDeadEnd(*setup, controller, options, tapped);
            // The text is printed only after the shutdown below, which this path needs like any
            // other.
            if (!setupProblem.empty()) break;
        }
        // Keeps the loop from using a whole processor core while it waits for the set-up.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (delegate.EngineStatus())
        Console::WriteDetail(fmt::format("engine stopped with status {}", *delegate.EngineStatus()));
    // Skipped when QuitWatch has already told the delegate during the run.
    if (!terminated.exchange(true)) {
        application.RecordEvent("willTerminate");
        delegate.WillTerminate();
    }
    // The handler refers to locals of this function, the timer among them, so it must not outlive
    // them. Clearing it first also means that no new timer can start after the reset.
    RunningHandler() = nullptr;
    // Stops and joins the timer's thread, so a run that ended early does not wait for its
    // remaining seconds.
    timer.reset();
    // Released here, while the queues and logs it uses still exist.
    if (std::shared_ptr<Platforms::LanDiscoveryService> discovery = EngineHooks::DiscoveryService())
        discovery->Dispose();
    // Drops the stored pointer and clears the engine's registry, so that neither gives out the
    // disposed service.
    EngineHooks::UseDiscoveryService(nullptr);
    if (!setupProblem.empty()) {
        Refuse(setupProblem);
        return 2;
    }
    // Asked before EngineFailed(), so the user gets the text about the content rather than the
    // general message about a failed start.
    if (delegate.ContentMistake()) {
        Refuse(*delegate.ContentMistake());
        return 2;
    }
    // A failure during the run names the crash report, if there is one, and the logs; one at
    // start-up gets the shorter message below.
    if (delegate.EngineFailed() && delegate.FailedWhileRunning()) {
        const std::string report =
            delegate.CrashReport().empty() ? std::string() : "; its crash report is " + delegate.CrashReport();
        Refuse(fmt::format("The engine stopped on a fatal error while it ran (see above){}{}.", report,
                           logs.empty() ? std::string()
                                        : fmt::format("; the log files of this run are in {}", logs.string())));
        return 2;
    }
    if (delegate.EngineFailed()) {
        Refuse(logs.empty()
                   ? std::string("The engine could not start (see above).")
                   : fmt::format("The engine could not start (see above); the log files of this run are in {}.",
                                 logs.string()));
        return 2;
    }
    // There may be no engine status when the loop ended by the exit status alone; that counts as
    // 0.
    return delegate.EngineStatus().value_or(0);
}

} // namespace Veltor::iOS
