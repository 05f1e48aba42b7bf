#pragma once

// Where the program keeps the user's files on Linux, as the XDG base
// directories have it:
//   settings                        $XDG_CONFIG_HOME/veltor  (~/.config/veltor)
//   saved games, replays, maps,     $XDG_DATA_HOME/veltor/Documents
//   screenshots (the documents      (~/.local/share/veltor/Documents)
//   folder of the application)
//   logs, crash and watchdog        $XDG_STATE_HOME/veltor   (~/.local/state/veltor)
//   reports
// A variable that is unset, empty or not an absolute path counts as unset.
// With a Documents= word everything stays in that documents folder instead,
// where the application layer places it.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::iOS {

struct UserFolders {
    std::filesystem::path Config;
    std::filesystem::path Documents;
    std::filesystem::path State;

    // InvalidOperationError when HOME is needed and not set.
    static UserFolders FromEnvironment();
    // The same from the given variables (tests).
    static UserFolders FromVariables(const std::function<std::optional<std::string>(std::string_view)>& variable);

    std::filesystem::path SettingsFile() const { return Config / "settings.yaml"; }
    std::filesystem::path Logs() const { return State / "logs"; }
};

} // namespace Veltor::iOS
