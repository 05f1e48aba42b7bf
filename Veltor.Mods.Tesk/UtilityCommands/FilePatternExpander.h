#pragma once

// Turns file names with the wildcards '*' and '?' (in directory pieces as
// well as in the file name) into the existing paths they match, walking the
// tree one piece at a time. A name without wildcards passes through
// unchanged, whether or not such a file exists. The sequences are lazy:
// the directories are listed while they are iterated.
//
// Pieces are cut at '/'. A relative pattern is walked below "./", so its
// paths start with "./"; a pattern starting with '/' is walked from the
// file-system root. Names within one directory are matched with fnmatch(3)
// (no flags, so case matters) and visited in ordinal order, so the output
// never depends on the order the file system lists them in.

#include "Veltor.Mods.Tesk/UtilityCommands/FilePatternPaths.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Tesk {

class FilePatternExpander {
public:
    static constexpr std::string_view Wildcards = "*?";
    static constexpr char PrimarySeparator = '/';
    static constexpr char AlternativeSeparator = '/';
    static constexpr std::string_view CurrentDirectory = ".";
    static constexpr std::string_view ParentDirectory = "..";

    static bool HasWildcards(std::string_view text) noexcept;
    // NullReferenceError for a null text.
    static bool HasWildcards(const char* text);

    // What one pattern asks for: the pattern itself (Single), or the walk
    // from Root through Pieces to FilePattern.
    struct Plan {
        bool Single = false;
        std::string Root;
        std::vector<std::string> Pieces;
        std::string FilePattern;
    };

    static FilePatternPaths Expand(std::string_view pattern);
    static Plan PlanPattern(std::string_view pattern);
    // The paths below `directory` that match pieces[depth..] and then the
    // file pattern. A missing directory on the way ends its branch without
    // an error; a directory that cannot be listed raises IoError while the
    // sequence is iterated. ArgumentOutOfRangeError for a depth outside
    // 0..pieces.size().
    static FilePatternPaths ExpandFrom(std::string directory, std::vector<std::string> pieces, int32_t depth,
                                       std::string filePattern);

    // The directory joined with a name: an empty name is the directory
    // itself, and no separator is doubled.
    static std::string Combine(std::string_view directory, std::string_view name);
};

} // namespace Veltor::Tesk
