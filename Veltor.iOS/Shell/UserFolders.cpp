/*
 * Works out the three folders for the user's files from environment variables. FromEnvironment
 * only supplies a lookup to FromVariables, which holds all the rules, so both follow the same
 * ones.
 */
#include "Veltor.iOS/Shell/UserFolders.h"

#include "Veltor.Game/Support/Errors.h"

#include <cstdlib>

namespace Veltor::iOS {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view ProgramFolder = "veltor";

} // namespace

UserFolders UserFolders::FromEnvironment() {
    return FromVariables([](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view does not promise, hence the copy.
        const char* value = std::getenv(std::string(name).c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    });
}

UserFolders UserFolders::FromVariables(const std::function<std::optional<std::string>(std::string_view)>& variable) {
    auto base = [&](std::string_view name, const char* underHome) {
        std::optional<std::string> value = variable(name);
        if (value && value->starts_with('/')) return fs::path(*value);
        // HOME is asked for only when the XDG value does not serve. With all three variables
        // absolute it may be unset; with XDG_STATE_HOME="state" and HOME=/home/u the base is
        // /home/u/.local/state.
        std::optional<std::string> home = variable("HOME");
        if (!home || home->empty())
            throw InvalidOperationError(
                "The user's folders are unknown: HOME is not set. Set HOME, or pass Documents=<folder>.");
        return fs::path(*home) / underHome;
    };
    UserFolders folders;
    folders.Config = base("XDG_CONFIG_HOME", ".config") / ProgramFolder;
    folders.Documents = base("XDG_DATA_HOME", ".local/share") / ProgramFolder / "Documents";
    folders.State = base("XDG_STATE_HOME", ".local/state") / ProgramFolder;
    return folders;
}

} // namespace Veltor::iOS
