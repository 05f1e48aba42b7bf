#pragma once

// Where screenshots go: <support>/Screenshots/<package id>/<title>/<name>.
// The package id and the manifest title come from content, so each becomes
// exactly one path component: separators and NUL turn into '_', and an
// empty text, "." or ".." into "_".

#include <filesystem>
#include <string>
#include <string_view>

namespace Veltor {

inline constexpr std::string_view ScreenshotsFolderName = "Screenshots";
inline constexpr std::string_view ScreenshotExtension = ".png";

std::string SafePathComponent(std::string_view text);

// The folder of a package's screenshots under the support directory.
// InvalidOperationError when the result would not lie under the screenshots
// folder (it cannot, after SafePathComponent; the check keeps it that way).
std::filesystem::path ScreenshotFolder(const std::filesystem::path& supportDirectory, std::string_view packageId,
                                       std::string_view title);

} // namespace Veltor
