#pragma once

// Reads the plain-text catalogue files in which another application (a game
// library) records where it installed things: one quoted key and one quoted
// value per line,
//
//     "path"		"/games/library"
//
// with any indentation. Every other line (braces, comments, blank lines,
// lines over MaxLineLength) is skipped silently. Values are taken as they
// are written, escapes included. The line expression runs with match and
// depth limits; a line that reaches one is skipped like a foreign line.

#include "Veltor.Mods.Common/Tooling/ContentSourceSearch.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class KeyValueFileReader {
public:
    static constexpr std::string_view LinePattern = R"re(^[ \t]*"(?<key>[^"\\]*)"[ \t]+"(?<value>(?:[^"\\]|\\.)*)")re";
    static constexpr std::size_t MaxLineLength = 4096;
    static constexpr uint32_t MatchLimit = 100'000;
    static constexpr uint32_t DepthLimit = 1'000;

    using Table = std::map<std::string, std::string, std::less<>>;

    // A repeated key keeps the value of its last line. FileNotFoundError or
    // IoError from opening or reading the file, which is closed on every path.
    static Table ReadTable(const std::filesystem::path& path);
    // Every pair in line order, repeated keys included; the pairs are the
    // listing entries that ContentSourceSearch::FindInListing reads.
    static std::vector<ListingEntry> ReadPairs(const std::filesystem::path& path);

private:
    static void ForEachPair(const std::filesystem::path& path,
                            const std::function<void(std::string key, std::string value)>& found);
};

} // namespace Veltor::Common
