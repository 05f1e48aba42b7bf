/*
 * Decides what may be done with a map-folder name, without creating or opening anything itself.
 * Check first refuses names on their text alone, passes content names on, then expands the
 * directory token and looks at the disk only for absolute paths. Its Decision starts as Skip, so a
 * branch that sets no Action refuses the name and gives a Reason.
 */
#include "Veltor.Game/Content/Manifest/MapFolderPath.h"

#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <fmt/format.h>

#include <system_error>

namespace fs = std::filesystem;

namespace Veltor {

bool MapFolderPath::HasParentSegment(std::string_view name) noexcept {
    std::size_t start = 0;
    // The bound includes name.size() so that a last empty segment ends the loop normally. For
    // "maps/..", the first pass sees "maps" and moves start to 5, and the second sees "..".
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\|", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

// A path that cannot be made canonical counts as outside.
bool MapFolderPath::IsInside(const fs::path& path, const fs::path& root) {
    std::error_code error;
    fs::path canonicalPath = fs::weakly_canonical(path, error);
    if (error) return false;
    fs::path canonicalRoot = fs::weakly_canonical(root, error);
    // An empty root has no components to compare, so without this test it would contain every
    // path.
    if (error || canonicalRoot.empty()) return false;
    auto part = canonicalPath.begin();
    for (auto rootPart = canonicalRoot.begin(); rootPart != canonicalRoot.end(); ++rootPart) {
        // A trailing separator gives an empty last component.
        if (rootPart->empty()) continue;
        // A path that runs out before the root is above it: "/home/u" is not inside
        // "/home/u/maps".
        if (part == canonicalPath.end() || *part != *rootPart) return false;
        ++part;
    }
    return true;
}

MapFolderPath::Decision MapFolderPath::Check(std::string_view name, std::string_view supportDirectory) {
    Decision decision;
    if (name.empty()) {
        decision.Reason = "the name is empty";
        return decision;
    }
    // File system calls of the platform end a path at a zero byte, so the name checked here would
    // differ from the one opened.
    if (name.find('\0') != std::string_view::npos) {
        decision.Reason = "the name holds a zero byte";
        return decision;
    }
    // Runs before the '|' branch, so content names are held to this rule too.
    if (HasParentSegment(name)) {
        decision.Reason = "the name climbs out of its folder with ..";
        return decision;
    }
    if (name.find('|') != std::string_view::npos) {
        decision.Action = Use::Open;
        decision.Path = std::string(name);
        return decision;
    }
    decision.Path = ResolveDirectoryTokens(name);
    fs::path path(decision.Path);
    std::error_code error;
    if (!path.is_absolute()) {
        decision.Action = Use::Open;
        return decision;
    }
    bool isDirectory = fs::is_directory(path, error);
    bool exists = isDirectory || fs::exists(path, error);
    // With no support directory given, nothing is ever created, and only existing directories are
    // opened.
    if (!supportDirectory.empty() && IsInside(path, fs::path(supportDirectory))) {
        if (isDirectory)
            decision.Action = Use::Open;
        else if (!exists)
            decision.Action = Use::CreateAndOpen;
        else
            decision.Reason = fmt::format("{} is not a directory", decision.Path);
        return decision;
    }
    if (isDirectory) {
        decision.Action = Use::Open;
        return decision;
    }
    decision.Reason = fmt::format("{} lies outside the support directory and is no existing directory", decision.Path);
    return decision;
}

} // namespace Veltor
