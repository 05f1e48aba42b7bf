#pragma once

// The Linux stand-in for the platform's application start: it sets up the
// bundle and documents folders, sends launch to the delegate, lays the
// root view out in landscape at the display size and runs the main queue
// until the engine has run (or the run's time is up). Closing the window
// is the platform's termination: an SDL event watch sends will-terminate,
// which ends the engine's run through its exit status.
//
// The shell's own words (not handed to the engine):
//   RetailSetup=off      skip the retail-content set-up (the sample content
//                        needs no retail files)
//   RetailFolder=<path>  run the set-up with the picker answering that folder
//   RunSeconds=<n>       end the run n seconds after the engine runs (0:
//                        never); 10 by default without a display, never with
//                        one
//   Screenshot=on        take a screenshot just before the timed end
//   Bundle=<path>        the bundle's resource folder (default ./content)
//   Documents=<path>     the documents folder (default the user's data folder)
// Every other Key=Value word is appended to the engine's launch arguments.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::iOS {

class AppDelegate;

struct ShellOptions {
    bool RetailSetup = true;
    std::string RetailFolder;
    std::optional<int32_t> RunSeconds;
    bool Screenshot = false;
    std::string Bundle;
    std::string Documents;
    std::vector<std::string> EngineArguments;
    // Called on the game thread once the engine runs its first screen (no
    // launch word sets it).
    std::function<void()> WhenRunning;

    // ArgumentError for a RunSeconds that is no number of 0 or more, or a
    // RetailSetup other than on/off.
    static ShellOptions Parse(const std::vector<std::string>& words);
};

class AppShell {
public:
    // Without a display the video and audio drivers become offscreen and
    // dummy, unless they are set already. True when a display is there.
    static bool PrepareDrivers();
    // The process exit status: the engine's, 2 when it could not start,
    // 0 when the run ended before the engine started.
    static int32_t Run(const ShellOptions& options);

    // The watch that turns the window's quit request into will-terminate,
    // sent once per run (Run installs it while the engine runs).
    static void InstallQuitWatch(AppDelegate& delegate);
    static void RemoveQuitWatch(AppDelegate& delegate);
};

} // namespace Veltor::iOS
