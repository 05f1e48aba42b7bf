// The veltor program: the Linux stand-in for the platform starting the
// application. --help lists its words and --version gives its version (see
// LaunchHelp.h). Otherwise it hands its words to the application shell
// (AppShell.h lists the shell's own words; every other Key=Value word goes
// to the engine), which launches the application delegate and the engine
// on the bundle's content (the sample content next to the program by
// default) with the shell map behind the menus; the retail-content set-up
// runs first when a RetailFolder= word asks for it. The run ends when the
// window is closed, after RunSeconds, on SIGINT or SIGTERM, or when the
// display goes away (status 3), after which the engine shuts down in order
// and the program exits with the engine's status. A word the shell refuses ends the program with its message and
// exit status 2, and so does a mistake in the content (one line naming its
// file, line and field, no crash report); any other error that ends the
// run leaves a crash report in the state folder's Crashes folder and exit
// status 2. A fatal signal leaves the same report and closes the match's
// recording before the process ends (FatalSignalReport.h). With a BotMatch= word
// it runs a headless match of two bots instead, or with Watch=on plays that
// match in the window (see BotMatchLaunch.h). With a Migrate= word it
// migrates the content's rules and maps instead (see MigrationLaunch.h), and
// with an ImportLegacyMap= word it imports a legacy map (see
// MapImportLaunch.h); with an ImportLegacyContent= word it imports the
// second game's legacy content into a storage folder (see
// ContentImportLaunch.h), and with a VerifyLegacyContent= word it checks a
// folder against the catalogued legacy content (see ContentCheckLaunch.h).
// With Hosting.Dedicated=on it hosts a game without a window or a local
// player until SIGTERM (see DedicatedHostLaunch.h).

#include "Veltor.Game/Application/Diagnostics/CrashReport.h"
#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Game/DataTree/LocatedContentError.h"
#include "Veltor.Game/Support/BuildVersion.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Memory/LargePageHeap.h"
#include "Veltor.iOS/Shell/AppShell.h"
#include "Veltor.iOS/Shell/BotMatchLaunch.h"
#include "Veltor.iOS/Shell/ContentCheckLaunch.h"
#include "Veltor.iOS/Shell/LaunchHelp.h"
#include "Veltor.iOS/Shell/ContentImportLaunch.h"
#include "Veltor.iOS/Shell/DedicatedHostLaunch.h"
#include "Veltor.iOS/Shell/FatalSignalReport.h"
#include "Veltor.iOS/Shell/MapImportLaunch.h"
#include "Veltor.iOS/Shell/MigrationLaunch.h"
#include "Veltor.iOS/Shell/StampedVersion.h"
#include "Veltor.Platforms.Default/DisplayLossWatch.h"

#include <fmt/format.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A lock-free store is all a signal handler may do here: the frame loop
// and the shell see it at the end of their pass.
extern "C" void RequestExitOnSignal(int signal) {
    Veltor::iOS::AppShell::RecordSignal(signal);
    Veltor::EngineExitStatus::Set(0);
}

// The end of every run that got as far as the engine: the logs written out,
// then the status. After a lost display the process ends without running
// the libraries' exit code: the GL dispatch library closes its hold on the
// display there, and Xlib, whose locks a broken connection leaves taken,
// would wait for ever.
int Finish(int status) {
    Veltor::ShutdownLogging();
    Veltor::iOS::AppShell::RemoveEmptyLogs();
    if (status == Veltor::EngineExitStatus::DisplayLost) {
        std::fflush(nullptr);
        _exit(status);
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    using Veltor::iOS::LaunchHelp;
    Veltor::BuildVersion::Set(Veltor::iOS::StampedVersion());
    const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (LaunchHelp::AsksForHelp(words)) {
        fmt::print("{}", LaunchHelp::Text());
        return 0;
    }
    if (LaunchHelp::AsksForVersion(words)) {
        fmt::print("{}\n", LaunchHelp::VersionText());
        return 0;
    }
    if (std::optional<std::string> option = LaunchHelp::UnknownOption(words)) {
        fmt::print(stderr, "veltor: '{}' is no option of veltor; veltor --help lists its words.\n", *option);
        return 2;
    }

    // Before the content and the worlds: a match's state is read from all
    // over the heap in every tick (see LargePageHeap.h).
    Veltor::LargePageHeap::Reserve();
    Veltor::Platforms::DisplayLossWatch::EnableExitGuard();
    std::signal(SIGINT, RequestExitOnSignal);
    std::signal(SIGTERM, RequestExitOnSignal);
    Veltor::iOS::FatalSignalReport::Install();

    int status = 0;
    try {
        // An installed program's shaders are in its tree's data folder.
        Veltor::iOS::AppShell::SettleEngineDirectory(words);
        if (Veltor::iOS::BotMatchLaunch::IsRequested(words)) {
            return Finish(Veltor::iOS::BotMatchLaunch::Run(words));
        }
        if (Veltor::iOS::MigrationLaunch::IsRequested(words)) {
            return Finish(Veltor::iOS::MigrationLaunch::Run(words));
        }
        if (Veltor::iOS::MapImportLaunch::IsRequested(words)) {
            return Finish(Veltor::iOS::MapImportLaunch::Run(words));
        }
        if (Veltor::iOS::ContentImportLaunch::IsRequested(words)) {
            return Finish(Veltor::iOS::ContentImportLaunch::Run(words));
        }
        if (Veltor::iOS::ContentCheckLaunch::IsRequested(words)) {
            return Finish(Veltor::iOS::ContentCheckLaunch::Run(words));
        }
        if (Veltor::iOS::DedicatedHostLaunch::IsRequested(words)) {
            return Finish(Veltor::iOS::DedicatedHostLaunch::Run(words));
        }
        Veltor::iOS::ShellOptions options;
        try {
            options = Veltor::iOS::ShellOptions::Parse(words);
        } catch (const Veltor::ArgumentError& error) {
            // A word the user can mend: its message is all there is to say.
            fmt::print(stderr, "veltor: {}\n", error.Text());
            return 2;
        }
        status = Veltor::iOS::AppShell::Run(options);
    } catch (const Veltor::ContentError& error) {
        // A mistake in the content, not a crash: its message names the place.
        fmt::print(stderr, "veltor: {}\n", Veltor::LocatedContentError::Describe(error));
        status = 2;
    } catch (const std::exception& error) {
        fmt::print(stderr, "veltor: {}\n", error.what());
        Veltor::CrashReport::Write(std::current_exception(), Veltor::iOS::AppShell::ReportFolder());
        status = 2;
    }
    return Finish(status);
}
