// The veltor program: the Linux stand-in for the application's launch.
//
// Arguments are Key=Value words (a later one overrides an earlier one with
// the same key; words of another form are ignored). The engine start-up
// (settings, content, window, frame loop) does not exist yet, so the program
// reports what this build contains and what it was asked for, and exits.

#include "Veltor.Game/Application/LaunchArguments.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/TypeRegistry.h"
#include "Veltor.iOS/Application/BuildSummary.h"
#include "Veltor.iOS/RegisterTypes.h"

#include <fmt/format.h>

#include <cstdio>

int main(int argc, char** argv) {
    Veltor::TypeRegistry registry;
    Veltor::iOS::RegisterAllTypes(registry);

    fmt::print("Veltor real-time strategy engine\n");
    fmt::print("This build has:\n");
    for (const std::string& line : Veltor::iOS::BuildSummary()) fmt::print("  {}\n", line);
    fmt::print("  {} creatable classes registered\n", registry.Count());
    fmt::print("It does not yet start the engine: no settings, content, window or match.\n");

    try {
        Veltor::LaunchArguments arguments = Veltor::LaunchArguments::FromCommandLine(argc, argv);
        for (const auto& [key, value] : arguments) fmt::print("argument {} = '{}'\n", key, value);
    } catch (const Veltor::Error& error) {
        fmt::print(stderr, "veltor: {}\n", error.what());
        return 2;
    }
    return 0;
}
