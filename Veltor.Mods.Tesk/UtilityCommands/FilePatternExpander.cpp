/*
 * Splits a pattern into a starting directory, directory pieces and a file pattern, and joins paths
 * back together, without touching the disk. PlanPattern is the step that a FilePatternPaths built
 * from a pattern runs first; that class then does the walking and builds its paths with Combine.
 */
#include "Veltor.Mods.Tesk/UtilityCommands/FilePatternExpander.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor::Tesk {

namespace FilePatternExpanderDetail {

bool IsSeparator(char c) noexcept {
    return c == FilePatternExpander::PrimarySeparator || c == FilePatternExpander::AlternativeSeparator;
}

// Cut at every separator; empty pieces stay.
std::vector<std::string> PatternPieces(std::string_view pattern) {
    // "a//b*" gives "a", "" and "b*". There is one piece more than there are separators, so the
    // result is never empty and front() and back() can be used on it.
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (IsSeparator(pattern[i])) {
            pieces.emplace_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    pieces.emplace_back(pattern.substr(start));
    return pieces;
}

// The cut has removed the separators, so in PlanPattern only a first piece of "./" or "../",
// rebuilt there, passes this test.
bool IsRootedPiece(std::string_view piece) noexcept {
    if (piece.empty()) return false;
    if (IsSeparator(piece.front())) return true;
    for (const std::string_view name : {FilePatternExpander::CurrentDirectory, FilePatternExpander::ParentDirectory})
        if (piece.size() == name.size() + 1 && piece.starts_with(name) && IsSeparator(piece.back())) return true;
    return false;
}

} // namespace FilePatternExpanderDetail

using namespace FilePatternExpanderDetail;

bool FilePatternExpander::HasWildcards(std::string_view text) noexcept {
    return text.find_first_of(Wildcards) != std::string_view::npos;
}

bool FilePatternExpander::HasWildcards(const char* text) {
    if (text == nullptr) throw NullReferenceError("The text to look for wildcards in is null.");
    return HasWildcards(std::string_view(text));
}

FilePatternPaths FilePatternExpander::Expand(std::string_view pattern) { return FilePatternPaths(pattern); }

FilePatternExpander::Plan FilePatternExpander::PlanPattern(std::string_view pattern) {
    Plan plan;
    if (!HasWildcards(pattern)) {
        plan.Single = true;
        plan.Root = std::string(pattern);
        return plan;
    }
    std::vector<std::string> pieces = PatternPieces(pattern);
    std::string& first = pieces.front();
    if (first == CurrentDirectory || first == ParentDirectory) first += PrimarySeparator;
    if (first.empty()) {
        // A pattern that starts with a separator: the walk starts at the root.
        first = std::string(1, PrimarySeparator);
    } else if (!IsRootedPiece(first)) {
        // Gives even a one-piece pattern such as "*.txt" a separate root, so its last piece is
        // still free to be the file pattern.
        pieces.insert(pieces.begin(), std::string(CurrentDirectory) + PrimarySeparator);
    }
    plan.Root = std::move(pieces.front());
    if (pieces.size() > 1) plan.FilePattern = std::move(pieces.back());
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) plan.Pieces.push_back(std::move(pieces[i]));
    return plan;
}

FilePatternPaths FilePatternExpander::ExpandFrom(std::string directory, std::vector<std::string> pieces, int32_t depth,
                                                 std::string filePattern) {
    // A depth equal to the number of pieces is valid: no directory piece is left and just the file
    // pattern is applied.
    if (depth < 0 || static_cast<std::size_t>(depth) > pieces.size())
        throw ArgumentOutOfRangeError("depth", fmt::format("The depth {} lies outside 0 to {}.", depth, pieces.size()));
    return FilePatternPaths::Walk(std::move(directory), std::move(pieces), depth, std::move(filePattern));
}

std::string FilePatternExpander::Combine(std::string_view directory, std::string_view name) {
    if (name.empty()) return std::string(directory);
    if (directory.empty()) return std::string(name);
    std::string joined(directory);
    if (!IsSeparator(joined.back())) joined += PrimarySeparator;
    joined += name;
    return joined;
}

} // namespace Veltor::Tesk
