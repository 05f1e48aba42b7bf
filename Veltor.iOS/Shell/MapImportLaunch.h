#pragma once

// The veltor program's legacy map import: with an ImportLegacyMap= word it
// loads the content without a window and imports that legacy map file into
// the map package named after it in the current folder:
//
//     veltor ImportLegacyMap=<file> [LegacyGame=first|second] [Content=<folder>] [Overwrite=on]
//
// LegacyGame= says whose map it is (the second game's by default); the
// content (the sample content next to the program unless Content= names a
// package folder) supplies the tile set and entity types. The second game's
// import keeps an existing package unless Overwrite=on. What the import says
// goes to standard output. Exit status: the import's (0, or 1 when it
// failed), 2 for words or content that do not serve, with one line on
// stderr.

#include "Veltor.Game/Settings/LaunchWord.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::iOS {

class MapImportLaunch {
public:
    static constexpr std::string_view ModeKey = "ImportLegacyMap";
    static constexpr std::string_view GameKey = "LegacyGame";
    static constexpr std::string_view ContentKey = "Content";
    static constexpr std::string_view OverwriteKey = "Overwrite";

    // The words, one line each, for help texts.
    static std::span<const LaunchWord> LaunchWords();
    static bool IsRequested(const std::vector<std::string>& words) noexcept;
    static int32_t Run(const std::vector<std::string>& words);
};

} // namespace Veltor::iOS
