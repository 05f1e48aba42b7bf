/*
 * Builds the folder for screenshots from a package id and a title, cleaning each into a single
 * path component. The work is done on the path text alone, without touching the disk.
 */
#include "Veltor.Game/Application/ScreenshotPaths.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

std::string SafePathComponent(std::string_view text) {
    std::string component(text);
    for (char& c : component)
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    // An empty name would add no folder level, and "." or ".." would stay in place or climb out.
    if (component.empty() || component == "." || component == "..") return "_";
    return component;
}

std::filesystem::path ScreenshotFolder(const std::filesystem::path& supportDirectory, std::string_view packageId,
                                       std::string_view title) {
    std::filesystem::path root = (supportDirectory / ScreenshotsFolderName).lexically_normal();
    std::filesystem::path folder = (root / SafePathComponent(packageId) / SafePathComponent(title)).lexically_normal();
    // Relative to the root, a folder outside it starts with "..", and one that cannot be related
    // gives an empty path; both are refused.
    std::filesystem::path relative = folder.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..")
        throw InvalidOperationError(
            fmt::format("The screenshot folder {} is not under {}", folder.string(), root.string()));
    return folder;
}

} // namespace Veltor
