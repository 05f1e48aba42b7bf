#pragma once

// What the program's tool modes share (Migrate=, ImportLegacyMap=): their
// Key=Value words, the content package they load without a window, and a
// utility command run on it with its lines on standard output.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {
class UtilityCommand;
}

namespace Veltor::iOS {

class ToolLaunch {
public:
    // The value of the last word "<key>=<value>", or none.
    static std::optional<std::string> ValueOf(const std::vector<std::string>& words, std::string_view key) noexcept;
    // Whether every word is Key=Value with one of the keys; otherwise one
    // line on stderr: "veltor: '<word>' is no word of <mode> (<key>=, …)."
    static bool OnlyKeys(const std::vector<std::string>& words, std::span<const std::string_view> keys,
                         std::string_view mode);
    // The folder the Content= word names, else the sample content next to
    // the program; none, with one line on stderr ("veltor: no content
    // <purpose>: pass Content=<folder>."), when there is neither.
    static std::optional<std::filesystem::path> ContentFolder(const std::vector<std::string>& words,
                                                              std::string_view purpose);
    // Loads the content and runs the command on it: the command's status,
    // or 2 with the error on stderr when loading or running raises.
    static int32_t RunOnContent(const std::filesystem::path& folder, Common::UtilityCommand& command,
                                const std::vector<std::string>& arguments);
};

} // namespace Veltor::iOS
