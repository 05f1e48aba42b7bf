#pragma once

// The veltor program's migration: with a Migrate= word it loads the content
// without a window and runs the migration command on it (MigrateCommand):
//
//     veltor Migrate=<source tag or rule class> [Content=<folder>] [MigrateMap=<path>]
//
// The content is the sample content next to the program unless Content=
// names a package folder; MigrateMap= migrates that map package alone
// instead of the mod and its maps (a relative path is taken from the
// current folder). What the command says goes to standard output. Exit
// status: the command's (0, or 1 for a name that picks no rules), 2 for
// words, content or a map that do not serve, with one line on stderr.

#include "Veltor.Game/Settings/LaunchWord.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::iOS {

class MigrationLaunch {
public:
    static constexpr std::string_view ModeKey = "Migrate";
    static constexpr std::string_view ContentKey = "Content";
    static constexpr std::string_view MapKey = "MigrateMap";

    // The words, one line each, for help texts.
    static std::span<const LaunchWord> LaunchWords();
    static bool IsRequested(const std::vector<std::string>& words) noexcept;
    static int32_t Run(const std::vector<std::string>& words);
};

} // namespace Veltor::iOS
