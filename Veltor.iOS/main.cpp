// The veltor program: the Linux stand-in for the platform starting the
// application. It hands its words to the application shell (AppShell.h
// lists the shell's own words; every other Key=Value word goes to the
// engine), which launches the application delegate: the retail-content
// set-up unless RetailSetup=off, then the engine on the bundle's content
// (the sample content by default) with the shell map behind the menus.
// The run ends when the window is closed, after RunSeconds, or on SIGINT
// or SIGTERM, after which the engine shuts down in order and the program
// exits with the engine's status. An error that ends the run leaves a crash
// report in the support directory's Crashes folder and exit status 2. With
// a BotMatch= word it runs a headless match of two bots instead, or with
// Watch=on plays that match in the window (see BotMatchLaunch.h).

#include "Veltor.Game/Application/CrashReport.h"
#include "Veltor.Game/Application/EngineExitStatus.h"
#include "Veltor.Game/Support/Logging.h"
#include "Veltor.iOS/Application/BuildSummary.h"
#include "Veltor.iOS/Shell/AppShell.h"
#include "Veltor.iOS/Shell/BotMatchLaunch.h"

#include <fmt/format.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

// A lock-free store is all a signal handler may do here: the frame loop
// and the shell see it at the end of their pass.
extern "C" void RequestExitOnSignal(int) { Veltor::EngineExitStatus::Set(0); }

} // namespace

int main(int argc, char** argv) {
    fmt::print("Veltor real-time strategy engine\nThis build has:\n");
    for (const std::string& line : Veltor::iOS::BuildSummary()) fmt::print("  {}\n", line);
    std::fflush(stdout);

    std::signal(SIGINT, RequestExitOnSignal);
    std::signal(SIGTERM, RequestExitOnSignal);

    int status = 0;
    try {
        std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
        if (Veltor::iOS::BotMatchLaunch::IsRequested(words)) {
            status = Veltor::iOS::BotMatchLaunch::Run(words);
            Veltor::ShutdownLogging();
            return status;
        }
        status = Veltor::iOS::AppShell::Run(Veltor::iOS::ShellOptions::Parse(words));
    } catch (const std::exception& error) {
        fmt::print(stderr, "veltor: {}\n", error.what());
        Veltor::CrashReport::Write(std::current_exception());
        status = 2;
    }
    Veltor::ShutdownLogging();
    return status;
}
