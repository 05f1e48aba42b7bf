#pragma once

// The veltor-utility program: runs one developer sub-command of a code
// module on a content package loaded as for a match,
//
//     veltor-utility [Content=<package folder or id>] <sub-command> [arguments...]
//
// The sub-commands are those each module lists (UtilityCommands() of the
// shared rules and of the game modules); a module's sub-commands run on a
// package whose CodeModules name the module. Without Content= the sample
// content next to the program is loaded; an id names a package next to it.
// "--help" lists every sub-command with its arguments, "--help <sub-command>"
// that one. The report goes to standard output, one line per write; errors
// go to standard error as one line.
//
// Exit status: 0 when the sub-command did its work, 1 when a check found a
// problem (or the sub-command said why it did not do its work, or the
// content does not load), 2 for a usage error (no or an
// unknown sub-command, arguments it refuses, no such content, a sub-command
// of a module the content does not load) or an error that stopped the run.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::iOS {

class UtilityLaunch {
public:
    static constexpr std::string_view ProgramName = "veltor-utility";
    static constexpr std::string_view ContentKey = "Content";
    static constexpr std::string_view HelpWord = "--help";
    static constexpr std::string_view VersionWord = "--version";

    static constexpr int32_t Done = 0;
    static constexpr int32_t ProblemFound = 1;
    static constexpr int32_t UsageError = 2;

    // The words after the program's name; the exit status.
    static int32_t Run(const std::vector<std::string>& words);
    // Every module's sub-commands with their arguments.
    static std::string HelpText();
};

} // namespace Veltor::iOS
