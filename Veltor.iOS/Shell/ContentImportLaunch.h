#pragma once

// The veltor program's import of the second game's legacy content into a
// storage folder: with an ImportLegacyContent= word it imports the selected
// files without a window and says how it went:
//
//     veltor ImportLegacyContent=<folder> File=<file> [File=<file> ...] [FullCheck=on|off]
//
// The folder receives the content (its content/ folder; an earlier import's
// content stays unless this one completes). FullCheck=on (the default)
// accepts only content the library knows file by file; off accepts content
// whose main archives and required entries are all there. What the import
// says goes to standard output, one line, then each selected file's digest.
// Exit status: 0 installed, 1 not installed, 2 for words that do not serve
// or an error, with one line on stderr.

#include "Veltor.Game/Settings/LaunchWord.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::iOS {

class ContentImportLaunch {
public:
    static constexpr std::string_view ModeKey = "ImportLegacyContent";
    static constexpr std::string_view FileKey = "File";
    static constexpr std::string_view FullCheckKey = "FullCheck";

    static std::span<const LaunchWord> LaunchWords();
    static bool IsRequested(const std::vector<std::string>& words) noexcept;
    static int32_t Run(const std::vector<std::string>& words);
};

} // namespace Veltor::iOS
