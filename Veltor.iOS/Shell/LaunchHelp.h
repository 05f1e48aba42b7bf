#pragma once

// The program's answers that need no engine: --help (or -h) lists the launch
// words by group, one line each, from the word tables of the parts that read
// them; --version gives the version the build stamped in. Any other word
// that starts with '-' is no option of the program.

#include <optional>
#include <string>
#include <vector>

namespace Veltor::iOS {

class LaunchHelp {
public:
    static bool AsksForHelp(const std::vector<std::string>& words);
    static bool AsksForVersion(const std::vector<std::string>& words);
    // The first word that looks like an option and is none.
    static std::optional<std::string> UnknownOption(const std::vector<std::string>& words);

    static std::string Text();
    // "veltor <version>".
    static std::string VersionText();
};

} // namespace Veltor::iOS
