// The veltor program: the Linux stand-in for the application's launch.
//
// Arguments are Key=Value words (a later one overrides an earlier one with
// the same key; words of another form are ignored). SupportDir=<folder>
// makes that existing folder the support directory, whose settings.yaml holds
// the user settings. The rest of the engine start-up (content, window, frame
// loop) does not exist yet, so the program reports what this build contains,
// what it was asked for and which settings it read, and exits.

#include "Veltor.Game/Application/LaunchArguments.h"
#include "Veltor.Game/Application/SettingsStartup.h"
#include "Veltor.Game/Content/PlatformPaths.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging.h"
#include "Veltor.Game/Support/TypeRegistry.h"
#include "Veltor.Game/Support/Utf8Text.h"
#include "Veltor.iOS/Application/BuildSummary.h"
#include "Veltor.iOS/RegisterTypes.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// The launch argument that fixes the support directory.
constexpr std::string_view SupportDirectoryKey = "SupportDir";

} // namespace

int main(int argc, char** argv) {
    Veltor::TypeRegistry registry;
    Veltor::iOS::RegisterAllTypes(registry);

    fmt::print("Veltor real-time strategy engine\n");
    fmt::print("This build has:\n");
    for (const std::string& line : Veltor::iOS::BuildSummary()) fmt::print("  {}\n", line);
    fmt::print("  {} creatable classes registered\n", registry.Count());
    fmt::print("It does not yet start the engine: no content, window or match.\n");

    int status = 0;
    try {
        Veltor::LaunchArguments arguments = Veltor::LaunchArguments::FromCommandLine(argc, argv);
        for (const auto& [key, value] : arguments) fmt::print("argument {} = '{}'\n", key, value);

        std::string supportDirectory = arguments.GetValue(SupportDirectoryKey, {});
        if (!Veltor::TrimWhiteSpace(supportDirectory).empty())
            Veltor::PlatformPaths::SetSupportDirectoryOverride(supportDirectory);
        std::string path = Veltor::UserSettings::DefaultPath();
        std::error_code error;
        bool existed = std::filesystem::exists(path, error);
        Veltor::InitializeSettings(arguments);
        fmt::print("settings {} ({})\n", path, existed ? "read" : "not found: defaults");
    } catch (const Veltor::Error& error) {
        fmt::print(stderr, "veltor: {}\n", error.what());
        status = 2;
    }
    // Settings that did not convert were logged; the log writer finishes them.
    Veltor::ShutdownLogging();
    return status;
}
