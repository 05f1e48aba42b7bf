#pragma once

// The Linux stand-in for the platform's application start: it sets up the
// bundle and documents folders, sends launch to the delegate, lays the
// root view out in landscape at the display size and runs the main queue
// until the engine has run (or the run's time is up). Closing the window
// is the platform's termination: an SDL event watch sends will-terminate,
// which ends the engine's run through its exit status.
//
// The shell's own words (not handed to the engine) are listed in
// ShellOptions::Words. Every other word is appended to the engine's launch
// arguments; before the launch, a word no part of the program reads and a
// value a setting cannot take are each told about once (LaunchWordCheck).
//
// The user's files go where UserFolders says (settings in the configuration
// folder, the documents folder in the data folder, logs and reports in the
// state folder), or all into the documents folder that Documents= names.
// Each run logs into a folder of its own (the last few are kept).

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Veltor {
struct LaunchWord;
}

namespace Veltor::iOS {

class AppDelegate;

struct ShellOptions {
    // Off unless asked for, or a RetailFolder= word is given.
    bool RetailSetup = false;
    std::string RetailFolder;
    std::optional<int32_t> RunSeconds;
    bool Screenshot = false;
    std::string Bundle;
    std::string Documents;
    // Start-up details on the console (else one line says what starts).
    bool Verbose = false;
    // The phone's window and touch layout instead of the desktop's.
    bool Mobile = false;
    std::vector<std::string> EngineArguments;
    // Called on the game thread once the engine runs its first screen (no
    // launch word sets it).
    std::function<void()> WhenRunning;

    // The shell's words, one line each, for help texts.
    static std::span<const LaunchWord> Words();

    // ArgumentError for a RunSeconds that is no number of 0 or more, or a
    // RetailSetup, Screenshot or Verbose other than on/off.
    static ShellOptions Parse(const std::vector<std::string>& words);
};

class AppShell {
public:
    // Without a display the video and audio drivers become offscreen and
    // dummy, unless they are set already. True when a display is there.
    static bool PrepareDrivers();
    // Why the video driver SDL_VIDEODRIVER names cannot serve a window (the
    // dummy driver opens no OpenGL context, so nothing would ever be drawn
    // or ticked); none when it can or none is named.
    static std::optional<std::string> VideoDriverProblem();
    // The process exit status: the engine's; 2 when it could not start or
    // stopped on a fatal error (the last words tell which, and where the
    // crash report is),
    // when the bundle or the documents folder cannot serve, or when the
    // retail set-up failed or would wait for a folder no one can choose
    // here; 0 when the run ended before the engine started.
    static int32_t Run(const ShellOptions& options);

    // The folder of the bundled content next to the program: <program
    // folder>/content, else <program folder>/../../content (the build
    // folder inside the source tree), else the installed tree's
    // <data folder>/content; none when none holds the sample package's
    // manifest.
    static std::optional<std::string> DefaultBundle();
    // The shared files of an installed tree, <prefix>/share/veltor for a
    // program in <prefix>/bin, found from the program's own place so that
    // the tree runs wherever it is put; none unless it holds the sample
    // package (a program of a build folder has none).
    static std::optional<std::string> InstalledDataFolder();
    // In an installed tree the engine's own files (its shaders) are in the
    // data folder rather than beside the program: the engine directory is
    // fixed to that folder, unless one of the words is an EngineDir= word
    // or the program has its shaders beside it (a build folder's). Called
    // before anything reads the engine directory.
    static void SettleEngineDirectory(const std::vector<std::string>& words);
    // Where the crash reports of the run go (the state folder, or the
    // documents folder's support folder with Documents=); empty before a
    // run chose one.
    static std::string ReportFolder();
    // This run's log folder; empty before the run made one.
    static std::string LogFolder();
    // Removes the files of this run's channels that nothing was logged to;
    // called once logging has shut down.
    static void RemoveEmptyLogs();

    // The signal that asked the run to end (SIGINT, SIGTERM), recorded by
    // the program's handler; 0 while none came. Lock-free, for a handler.
    static void RecordSignal(int signal) noexcept;
    static int ReceivedSignal() noexcept;

    // The watch that turns the window's quit request into will-terminate,
    // sent once per run (Run installs it while the engine runs).
    static void InstallQuitWatch(AppDelegate& delegate);
    static void RemoveQuitWatch(AppDelegate& delegate);
};

} // namespace Veltor::iOS
